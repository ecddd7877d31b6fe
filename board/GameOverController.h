#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/RewardedVideoOffer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

class Button;
class GameObject;
class Text;

// The end of a lost game, in two phases: first the pre-game-over panel with its 8-second countdown (a power-up can
// still save the game), then the game-over panel with the height, the scene's best height, the coins won and the
// continue and double-coin videos. A lost game is never resumed: its board save is cleared.
// What the panels need of the rest of the game (texts, the coins of the game, videos) they ask through the functions
// below, and what they have to tell they raise as events; the scene connects both.
class GameOverController : public Component {
 public:
  static inline Ref<GameOverController> Instance;
  static constexpr float kCountdownSeconds = 8;
  static constexpr const char* kMissingText = "Localized text not found";

  Ref<GameObject> PanelGameOver;
  Ref<GameObject> PlashkaBestScore;  // the new-best badge
  Ref<Text> Score;
  Ref<Text> BestScore;
  Ref<Text> Coin;
  Ref<Button> DoubleCoinRewardBtn;
  Ref<Text> DoubleCoinLabel;  // set with the panel: the offer and the coins it would make
  Ref<Button> ContinueForRewardBtn;
  Ref<GameObject> PreGameOverPanel;
  bool isPreGameOver = false;
  bool isCountdownPaused = false;  // the pause panel covers the countdown: it waits
  Ref<Text> PreGameOverPanelTimerTxt;
  float PreGameOverPanelTimer = 0;
  Ref<GameObject> youRankText;  // may be absent

  std::function<std::string(const std::string&)> localized;  // the text of a key in the player's language
  std::function<std::string()> languageFont;
  // The coins this game has earned so far (a net change: it may be negative); none in a scene without a counter.
  std::function<std::optional<int>()> coinsWon;
  RewardedVideoOffer video;       // the continue's and the doubling's videos

  // A new number on the countdown (its tick), and the game-over panel opening (the game over's sound).
  Event<> countdownTicked;
  Event<> gameOverShown;
  // The game-over panel opens on a lost rating game: its leaderboard opens over it.
  Event<> ratingGameOver;
  // A level scene's new best height, for the country's leaderboard.
  Event<int> newLevelBestHeight;
  // The doubling's video rewarded: the coins to add to the player's (this game's coins once more, never negative).
  Event<int> coinsDoubled;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // First call: opens the countdown. A call while it runs (its end, or the skip control): the game-over panel.
  void GameOver();
  void ReturnToGameOver();  // the skip control
  // Hides both panels and lets play go on; the board may be lost again later.
  void ClosePanelGameOver();
  void ContinueForReward();
  void DoubleCoinReward();

  void OpenLeaderBoard();
  void NewBestScore();
  void CheckLoadReward();
  void ComleteRewardContinue();
  // Writes the scene's save as holding no game (unless the board may not write over the save it would replace).
  void ClearSave();

  bool isPanelShown() const;
  // Whether a continue would change the board, and so is offered.
  bool isContinueOfUse() const;

 private:
  int shownCountdownSeconds_ = -1;  // the number the countdown shows, -1 before its first frame
  void ShowGameOverPanel();
  int CurHeight() const;
  std::optional<int> CoinsWon() const;
  std::string Localized(const std::string& key) const;
  std::string HeightText(const std::string& labelKey, int metres) const;
  // Runs `grant` only while this controller, and the scene it was registered in, are still there.
  std::function<void()> BoundGrant(std::function<void()> grant);

  std::shared_ptr<bool> sceneToken_ = std::make_shared<bool>(true);  // dropped at scene unload: pending grants lapse
  Subscription sceneUnloading_;
};

}  // namespace sky

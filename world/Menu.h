#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

class LevelController;

// The main menu's buttons and keys: play the shown country, the two rating games, the leaderboards, and the exit
// panel on the back key.
class Menu : public Component {
 public:
  static inline Ref<Menu> Instance;
  static constexpr const char* kRatingScene = "RatingGame";
  static constexpr const char* kRatingScene7x7 = "RatingGame7x7";

  Ref<GameObject> PanelExit;
  Ref<GameObject> LeaderBoardPanel;
  Ref<GameObject> MainPanel;
  Ref<LevelController> levelController;
  Ref<GameObject> btnRateGame;     // opens the choice of the two rating games
  Ref<GameObject> btnRateGameAll;  // the choice itself
  Ref<GameObject> canvasDailyReward;

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;

  void Play();
  void PlayRateGame();
  void PlayRateGame7x7();
  void ShowRateGames();
  void OpenPanelExit();
  void ClosePanelExit();
  void Exit();
  void Tap();
  void OpenLeadeBoard();
  void CloseLeaderBoard();

  bool isExitPanelOpen() const;

 private:
  void CollapseRateGames();
  void BackKey();
  void StartNextLandmark();
};

}  // namespace sky

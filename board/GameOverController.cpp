#include "board/GameOverController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/HeightRuler.h"
#include "board/Board.h"
#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/JsonSave.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sky {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool isShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

// The best score is kept per scene, so the key follows whichever scene is active at the call.
std::string BestScoreKey() { return Keys::BestScore(SceneManager::ActiveSceneName()); }

bool isRatingGame() {
  const Board* board = Board::Instance.get();
  return board && board->isRatingGame;
}

}  // namespace

void GameOverController::Awake() {
  Instance = this;
  // A video may still be on screen when its scene goes: its grant must not reach the next scene's board.
  sceneUnloading_ = Engine::Current().sceneUnloading.Subscribe([this] { sceneToken_.reset(); });
}

void GameOverController::Start() {
  if (!languageFont) return;
  const std::string font = languageFont();
  for (const Ref<Text>& text : {PreGameOverPanelTimerTxt, BestScore, Score})
    if (text) text->font = font;
}

std::string GameOverController::Localized(const std::string& key) const {
  return localized ? localized(key) : kMissingText;
}

// "<label>: <metres><unit>", as the panel shows heights.
std::string GameOverController::HeightText(const std::string& labelKey, int metres) const {
  return Localized(labelKey) + ": " + std::to_string(metres) + Localized("MetrText");
}

std::optional<int> GameOverController::CoinsWon() const { return coinsWon ? coinsWon() : std::nullopt; }

void GameOverController::Update() {
  if (!isPreGameOver || isCountdownPaused) return;
  PreGameOverPanelTimer -= Time::deltaTime;
  const int shownSeconds = static_cast<int>(PreGameOverPanelTimer);
  if (PreGameOverPanelTimerTxt) PreGameOverPanelTimerTxt->text = std::to_string(shownSeconds);
  // Each new number on the countdown ticks, the last (0) is the game over's own sound.
  if (shownSeconds != shownCountdownSeconds_ && shownSeconds > 0) countdownTicked.Invoke();
  shownCountdownSeconds_ = shownSeconds;
  if (PreGameOverPanelTimer <= 0) GameOver();
}

// Dropping the token expires the weak copies held by grants still waiting for their video.
void GameOverController::OnDestroy() { sceneToken_.reset(); }

// Once a panel is up the game is lost, and a paused app may be ended without further notice, so
// the save is cleared now.
void GameOverController::OnApplicationPause(bool paused) {
  if (paused && isPanelShown()) ClearSave();
}

void GameOverController::OnApplicationQuit() {
  if (isPanelShown()) ClearSave();
}

bool GameOverController::isPanelShown() const { return isShown(PreGameOverPanel) || isShown(PanelGameOver); }

void GameOverController::GameOver() {
  PreGameOverPanelTimer = kCountdownSeconds;
  shownCountdownSeconds_ = -1;
  if (!isPreGameOver) {
    isPreGameOver = true;
    SetShown(PreGameOverPanel, true);
    SetShown(youRankText, false);
    return;
  }
  SetShown(youRankText, false);
  OpenLeaderBoard();
  isPreGameOver = false;
  SetShown(PreGameOverPanel, false);
  ClearSave();
  SetShown(PlashkaBestScore, false);
  ShowGameOverPanel();
}

void GameOverController::ShowGameOverPanel() {
  const std::optional<int> counted = CoinsWon();
  const int won = counted.value_or(0);
  if (Coin && counted) Coin->text = std::to_string(won);
  // The doubling's offer says what the player would have: the coins of this game twice over.
  if (DoubleCoinLabel)
    DoubleCoinLabel->text = Localized("DoubleCoinsTxt") + (won > 0 ? " (" + std::to_string(2LL * won) + ")" : "");
  const int height = CurHeight();
  if (Score) Score->text = HeightText("ScoreTxt", height);
  if (GameStore::GetInt(BestScoreKey()) < height) NewBestScore();
  if (BestScore) BestScore->text = HeightText("BestscoreTxt", GameStore::GetInt(BestScoreKey()));
  SetShown(PanelGameOver, true);
  gameOverShown.Invoke();
  CheckLoadReward();
}

// Goes through the same two stages: it ends a running countdown, or opens one if none is running.
void GameOverController::ReturnToGameOver() { GameOver(); }

int GameOverController::CurHeight() const {
  const HeightRuler* ruler = HeightRuler::Instance.get();
  return ruler ? ruler->CurHeight : 0;
}

void GameOverController::OpenLeaderBoard() {
  if (isRatingGame()) ratingGameOver.Invoke();
}

void GameOverController::NewBestScore() {
  const int height = CurHeight();
  if (!isRatingGame()) newLevelBestHeight.Invoke(height);
  GameStore::SetInt(BestScoreKey(), height);
  SetShown(PlashkaBestScore, true);
}

void GameOverController::CheckLoadReward() {
  const bool loaded = video.isReady();
  if (DoubleCoinRewardBtn) DoubleCoinRewardBtn->interactable = loaded;
  if (ContinueForRewardBtn) {
    ContinueForRewardBtn->gameObject().SetActive(isContinueOfUse());
    ContinueForRewardBtn->interactable = loaded;
  }
}

// The continue empties the next floor: on a board whose next floor is empty it would bring back the same lost board.
bool GameOverController::isContinueOfUse() const {
  const Board* board = Board::Instance.get();
  return board && !board->state().cells.upper.none();
}

// The wrapped grants capture a bare `this`, so both tests must pass before one runs: the component
// still exists, and its scene has not begun to unload.
std::function<void()> GameOverController::BoundGrant(std::function<void()> grant) {
  return [self = Ref<GameOverController>(this), scene = std::weak_ptr<bool>(sceneToken_), grant = std::move(grant)] {
    if (self && !scene.expired()) grant();
  };
}

void GameOverController::ContinueForReward() {
  if (!isContinueOfUse()) return;
  video.Show(BoundGrant([this] {
    ComleteRewardContinue();
    Debug::Log("ContinueForReward");
    CheckLoadReward();
    ClosePanelGameOver();
    // The emptied next floor may still leave no move: the board is tested again, and may open the countdown anew.
    if (Board* board = Board::Instance.get()) board->DetectLose();
  }));
}

void GameOverController::DoubleCoinReward() {
  if (DoubleCoinRewardBtn) DoubleCoinRewardBtn->gameObject().SetActive(false);
  video.Show(BoundGrant([this] {
    // The coins of this game are a net change: coins spent in the shop during the game can make them negative,
    // and doubling must never take coins away.
    if (const std::optional<int> won = CoinsWon()) coinsDoubled.Invoke(std::max(0, *won));
    CheckLoadReward();
  }));
}

void GameOverController::ComleteRewardContinue() {
  if (Board* board = Board::Instance.get()) board->ContinueReward();
}

void GameOverController::ClosePanelGameOver() {
  isPreGameOver = false;
  SetShown(PreGameOverPanel, false);
  SetShown(PanelGameOver, false);
  SetShown(youRankText, true);
  if (Board* board = Board::Instance.get()) board->isGameOver = false;
}

void GameOverController::ClearSave() {
  AutoSave* save = AutoSave::Instance.get();
  if (!save) return;
  const Board* board = Board::Instance.get();
  // The same guard as the board's own save: the tutorial has no save, and a board with fewer floors than the game
  // saved for this scene (a replay of an earlier landmark) leaves that game alone, and so does a replay from the map.
  if (board && (board->isTutorial || board->isReplay() || !save->MayWriteOver(SceneManager::ActiveSceneName(), board->floorCount()))) return;
  save->Save(SceneManager::ActiveSceneName(), 0, IdentityRotation(), {}, {}, 0, 0, 0, true);
}

}  // namespace sky

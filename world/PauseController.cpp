#include "world/PauseController.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "presentation/SoundController.h"
#include "world/BoardLink.h"
#include "world/BackKeyPanels.h"
#include "world/GameController.h"
#include "world/LandmarkRestart.h"
#include "world/PanelInfo.h"

namespace sky {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

// The end-of-landmark panel of a level scene is up: leaving now would lose the finished landmark.
bool isLandmarkPanelShown() {
  const PanelInfo* info = PanelInfo::Instance.get();
  return info && info->PanelOpen && info->PanelOpen->activeInHierarchy();
}

// The play timer of a level and the countdown of a lost board both wait while the pause panel is up.
void SetTimerRunning(bool running) {
  if (PanelInfo* timer = PanelInfo::Instance.get()) timer->isStartTimer = running;
  if (const BoardLink& board = BoardLink::Current(); board.holdCountdown) board.holdCountdown(!running);
}

}  // namespace

const char* PauseController::MenuScene() { return kMenuScene; }

// The back key acts on the topmost panel: one shown over the board (the shop, a leaderboard, the countdown) first,
// then the pause panel itself.
void PauseController::Update() {
  if (!Input::BackKeyDown() || isLandmarkPanelShown()) return;
  if (BackKeyPanels::ActOnTopmostNow()) return;
  if (isPause)
    Continue();
  else
    Pause();
}

void PauseController::Pause() {
  isPause = true;
  SetShown(PanelPause, true);
  SetShown(Ruller, false);
  SetShown(Option, false);
  SetTimerRunning(false);
  GameController::IsDisableTap = true;
  PlayTap();
}

void PauseController::Continue() {
  isPause = false;
  SetShown(PanelPause, false);
  if (!BoardLink::Current().IsRatingGame()) {
    SetShown(Ruller, true);
    SetShown(Option, true);
  }
  SetTimerRunning(true);
  GameController::ReleaseTaps();
  PlayTap();
}

void PauseController::ReturnToMenu() {
  BoardLink::Call(BoardLink::Current().save);
  SceneManager::LoadScene(MenuScene());
  PlayTap();
}

// In a rating game there is no landmark to begin again: the restart is the scene's new game.
void PauseController::Reload() {
  PlayTap();
  // False means that nothing was restarted, so exactly one of the two restarts takes effect.
  if (!RestartCurrentLandmark()) GameController::Restart();
}

}  // namespace sky

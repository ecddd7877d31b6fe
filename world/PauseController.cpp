#include "world/PauseController.h"

#include "board/floorObjectPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "presentation/SoundController.h"
#include "world/GameController.h"
#include "world/PanelInfo.h"

namespace sky {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

void SetTimerRunning(bool running) {
  if (PanelInfo* timer = PanelInfo::Instance.get()) timer->isStartTimer = running;
}

}  // namespace

const char* PauseController::MenuScene() {
  return SceneManager::IsRegistered(kMenuScene) ? kMenuScene : kFallbackMenuScene;
}

// While the end-of-landmark panel is shown the back key does nothing: its continue action is the only way on, so
// the finished landmark cannot be left unbuilt.
void PauseController::Update() {
  if (!Input::BackKeyDown()) return;
  if (const PanelInfo* panels = PanelInfo::Instance.get(); panels && panels->isPanelOpen()) return;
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
  const floorObjectPlacement* board = floorObjectPlacement::Instance.get();
  if (!board || !board->isRatingGame) {
    SetShown(Ruller, true);
    SetShown(Option, true);
  }
  SetTimerRunning(true);
  GameController::IsDisableTap = false;
  PlayTap();
}

void PauseController::ReturnToMenu() {
  if (floorObjectPlacement* board = floorObjectPlacement::Instance.get()) board->Save();
  SceneManager::LoadScene(MenuScene());
  PlayTap();
}

}  // namespace sky

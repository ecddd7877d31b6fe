#include "world/GameController.h"

#include "persistence/AutoSave.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "world/BoardLink.h"
#include "world/LandmarkRestart.h"
#include "world/PauseController.h"
#include "world/RotateController.h"

namespace sky {

bool GameController::isTapHeld() {
  if (const RotateController* sequence = RotateController::Instance.get(); sequence && sequence->holdsBoardInput())
    return true;
  const PauseController* pause = FindObjectOfType<PauseController>();
  return pause && pause->isPause;
}

void GameController::ReleaseTaps() { IsDisableTap = isTapHeld(); }

// A restart is a new game. In a level scene it begins the current landmark again. Elsewhere the scene's save is
// written as holding none, then read back from its file, so the scene that loads again finds what the file says and
// never an older board held from before (a lost game coming back as a free continue).
void GameController::Restart() {
  if (RestartCurrentLandmark()) return;
  const std::string scene = SceneManager::ActiveSceneName();
  BoardLink::Call(BoardLink::Current().clearSave);
  if (AutoSave* save = AutoSave::Instance.get()) save->Load(scene);
  SceneManager::LoadScene(scene);
}

}  // namespace sky

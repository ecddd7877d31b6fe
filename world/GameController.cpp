#include "world/GameController.h"

#include "board/GameOverController.h"
#include "platform/core/SceneManager.h"

namespace sky {

// A restart is a new game: the scene's save is written as holding none before the scene loads again, so the board
// does not come back as it was last saved.
void GameController::Restart() {
  if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->ClearSave();
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

}  // namespace sky

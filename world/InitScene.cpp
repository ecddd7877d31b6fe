/*
 * Waits in a coroutine begun by Start, so frames keep running until the menu loads.
 */
#include "world/InitScene.h"

#include "platform/core/SceneManager.h"
#include "platform/routine/Routine.h"

namespace sky {

void InitScene::Start() { StartCoroutine(LoadMenu()); }

Routine InitScene::LoadMenu() {
  co_await Wait(kWaitSeconds);
  SceneManager::LoadScene(kMenuScene);
}

}  // namespace sky

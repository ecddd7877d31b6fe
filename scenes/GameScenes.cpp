#include "scenes/GameScenes.h"

#include "art/meshes/GameMeshes.h"
#include "platform/core/SceneManager.h"
#include "scenes/StartScene.h"

namespace sky {

void RegisterGameScenes() {
  art::RegisterGameMeshes();
  SceneManager::Register("Start", BuildStartScene);
}

void CreateCrossSceneObjects() {}

}  // namespace sky

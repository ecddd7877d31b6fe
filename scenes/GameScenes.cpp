#include "scenes/GameScenes.h"

#include "art/meshes/GameMeshes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "presentation/LocalizationManager.h"
#include "scenes/StartScene.h"
#include "services/AdmobManager.h"

namespace sky {
namespace {

void CreateLocalization(Engine& engine) {
  GameObject* object = engine.CreateObject("LocalizationManager");
  object->AddComponent<LocalizationManager>().Language = LoadGameLanguages();
}

}  // namespace

void RegisterGameScenes() {
  art::RegisterGameMeshes();
  SceneManager::Register("Start", BuildStartScene);
}

// Built as one batch, so every object has its scene values before any of them wakes.
void CreateCrossSceneObjects() {
  Engine& engine = Engine::Current();
  engine.BeginCreation();
  CreateLocalization(engine);
  CreateCrossSceneAdmobManager();
  engine.EndCreation();
}

}  // namespace sky

#include "scenes/GameScenes.h"

#include "art/meshes/GameMeshes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "presentation/LocalizationManager.h"
#include "persistence/AutoSave.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSceneLayout.h"
#include "scenes/MainMenuScene.h"
#include "scenes/BoardConnections.h"
#include "scenes/DailyRewardScene.h"
#include "scenes/RatingGameScene.h"
#include "scenes/StartScene.h"
#include "world/LevelManager.h"
#include "services/RewardedAdsManager.h"
#include "services/AdsSettings.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"

namespace sky {
namespace {

void CreateLocalization(Engine& engine) {
  GameObject* object = engine.CreateObject("LocalizationManager");
  object->AddComponent<LocalizationManager>().Language = LoadGameLanguages();
}

// One manager serves the whole run, with the ad unit of the build's settings.
void CreateAds(Engine& engine) {
  GameObject* object = engine.CreateObject("AdmobManager");
  engine.DontDestroyOnLoad(object);
  object->AddComponent<RewardedAdsManager>().reward_ID = AdsSettings::Get().reward_ID;
}

// The board save writer and the level holder live for the whole run.
void CreateBoardHolders(Engine& engine) {
  GameObject* save = engine.CreateObject("AutoSave");
  engine.DontDestroyOnLoad(save);
  save->AddComponent<AutoSave>();
  GameObject* level = engine.CreateObject("LevelManager");
  engine.DontDestroyOnLoad(level);
  level->AddComponent<LevelManager>();
}

// Analytics hears every scene load, and the reminders are scheduled whichever scene the app leaves from.
void CreateServices(Engine& engine) {
  GameObject* object = engine.CreateObject("Services");
  engine.DontDestroyOnLoad(object);
  object->AddComponent<AnalyticsManager>();
  object->AddComponent<NotificationManager>();
}

}  // namespace

void RegisterGameScenes() {
  art::RegisterGameMeshes();
  ConnectWorldToBoards();
  SceneManager::Register("Start", BuildStartScene);
  SceneManager::Register("Main", BuildMainMenu);
  SceneManager::Register("RatingGame", BuildRatingGame);
  SceneManager::Register("RatingGame7x7", BuildRatingGame7x7);
  for (const char* level : kLevelScenes)
    SceneManager::Register(level, [name = std::string(level)](Scene& scene) { BuildLevelScene(scene, name); });
  SceneManager::Register(kDailyRewardSceneName, BuildDailyRewardScene);
}

// Built as one batch, so every object has its scene values before any of them wakes.
void CreateCrossSceneObjects() {
  Engine& engine = Engine::Current();
  engine.BeginCreation();
  CreateLocalization(engine);
  CreateAds(engine);
  CreateBoardHolders(engine);
  CreateServices(engine);
  engine.EndCreation();
}

}  // namespace sky

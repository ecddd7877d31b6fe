/*
 * Turns engine callbacks and static game calls into AnalyticsLog events; scene starts arrive
 * through a listener that lives from Awake to OnDestroy.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AnalyticsLog.h"

namespace sky {

using analytics::AnalyticsLog;

void AnalyticsManager::Awake() {
  AnalyticsLog::LogEvent(AnalyticsLog::EventLogin);
  // Kept so that OnDestroy removes the listener from the same event it was added to; null there
  // means Awake never ran or the listener is already gone.
  sceneLoaded_ = &SceneManager::sceneLoaded();
  sceneLoadedListener_ = sceneLoaded_->AddListener([](const std::string& scene) {
    AnalyticsLog::LogEvent(AnalyticsLog::EventLevelStart, AnalyticsLog::ParameterLevelName, scene);
    Debug::Log("SceneLog");
  });
}

void AnalyticsManager::OnDestroy() {
  if (sceneLoaded_) sceneLoaded_->RemoveListener(sceneLoadedListener_);
  sceneLoaded_ = nullptr;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  AnalyticsLog::LogEvent("Application_Pause", "Pause", paused ? "True" : "False");
}

void AnalyticsManager::OnApplicationQuit() { AnalyticsLog::LogEvent("Application_Quit"); }

void AnalyticsManager::BuildLevel(int BuildID) {
  // No separator follows the scene name: scene Main with id 3 is logged as "MainBuild_ID 3".
  AnalyticsLog::LogEvent("Build_Level", "Active_Build",
                              SceneManager::ActiveSceneName() + "Build_ID " + std::to_string(BuildID));
}

void AnalyticsManager::LoadLevel(const std::string& LevelName) {
  AnalyticsLog::LogEvent("LoadFastLevel", "LevelName", LevelName);
}

void AnalyticsManager::RateGame(const std::string& info) { AnalyticsLog::LogEvent("RateGame", "RateGame", info); }

}  // namespace sky

/*
 * Forwards component callbacks and a few static calls to Firebase Analytics as events. Awake logs
 * the login and starts listening for loaded scenes; OnDestroy ends that listening, using the event
 * address and listener id kept in between. The static calls use no instance state.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/FirebaseAnalytics.h"

namespace sky {

using analytics::FirebaseAnalytics;

void AnalyticsManager::Awake() {
  FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventLogin);
  sceneLoaded_ = &SceneManager::sceneLoaded();
  sceneLoadedListener_ = sceneLoaded_->AddListener([](const std::string& scene) {
    FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventLevelStart, FirebaseAnalytics::ParameterLevelName, scene);
    Debug::Log("SceneLog");
  });
}

void AnalyticsManager::OnDestroy() {
  // The pointer is null if Awake never ran, and is cleared below so that a second call does
  // nothing.
  if (sceneLoaded_) sceneLoaded_->RemoveListener(sceneLoadedListener_);
  sceneLoaded_ = nullptr;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  FirebaseAnalytics::LogEvent("Application_Pause", "Pause", paused ? "True" : "False");
}

void AnalyticsManager::OnApplicationQuit() { FirebaseAnalytics::LogEvent("Application_Quit"); }

void AnalyticsManager::BuildLevel(int BuildID) {
  // No space is put after the scene name: scene "Menu" with id 3 is reported as "MenuBuild_ID 3".
  FirebaseAnalytics::LogEvent("Build_Level", "Active_Build",
                              SceneManager::ActiveSceneName() + "Build_ID " + std::to_string(BuildID));
}

void AnalyticsManager::LoadLevel(const std::string& LevelName) {
  FirebaseAnalytics::LogEvent("LoadFastLevel", "LevelName", LevelName);
}

void AnalyticsManager::RateGame(const std::string& info) { FirebaseAnalytics::LogEvent("RateGame", "RateGame", info); }

}  // namespace sky

/*
 * Turns the command line's options into process-wide settings, then hooks the audio, the
 * preference store and the background writer to the engine's events. The constructor sets the
 * folders before it claims the data folder, because the lock is taken on whatever path is then
 * current. Start loads the key-value store and creates the cross-scene objects once, then loads a
 * scene. After that the engine's frame, pause, quit and scene-unload events drive the saving, and
 * the destructor makes the last flush.
 */
#include "app/GameApp.h"

#include <string>

#include "art/looks/CubeTextureCache.h"
#include "platform/core/IsoTime.h"
#include "persistence/BoardSaveFile.h"
#include "persistence/GameStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "services/DesktopAds.h"

namespace sky {

GameApp::GameApp(const AppOptions& options) {
  if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);
  if (!options.assetsDir.empty()) Files::SetStreamingAssetsPath(options.assetsDir);
  // A data check takes no lock, so dataFolderLock_ stays empty and none of the stores are switched
  // to memory only.
  if (!options.checkData) ClaimDataFolder();
  Device::SetSystemLanguage(options.language);
  seed_ = ChooseSeed(options);
  Random::Seed(seed_);
  // A data check deals nothing, so its report carries no seed.
  if (!options.checkData) Debug::Log("Random seed " + std::to_string(seed_));
  if (!options.now.empty()) {
    if (auto now = ParseIsoTime(options.now))
      Device::SetNow(*now);
    else
      Debug::LogWarning("Ignored --now " + options.now + ": not an ISO 8601 time");
  }
  RegisterGameScenes();
  ConfigureDesktopAds(engine_, options.adsLoadsFail);
  leaderboard::LeaderboardClient::Of(engine_).SetServiceUrl(options.leaderboardUrl);
  KeepPreferencesDurable();
  engine_.frameEnded.AddListener([] { AudioDevice::Current().Update(); });
  engine_.applicationPaused.AddListener([](bool paused) { AudioDevice::Current().SetAppPaused(paused); });
}

// The body runs before the members are destroyed, so the folder is still locked while the last
// writes finish. A copy that found the folder held by another skips the flush, which would write
// its preferences over the other copy's.
GameApp::~GameApp() {
  if (!dataFolderInUse()) PreferenceStore::Default().Flush();
  BackgroundWrites::Finish();
}

// An empty lock, as in a data check, counts as not in use.
bool GameApp::dataFolderInUse() const {
  return dataFolderLock_ && dataFolderLock_->state() == DataFolderLock::State::HeldByAnotherCopy;
}

void GameApp::ClaimDataFolder() {
  dataFolderLock_.emplace(Files::persistentDataPath());
  // The lock has said once that nothing will be kept; the store does not repeat it at every flush.
  const bool notWritable = dataFolderLock_->state() == DataFolderLock::State::FolderNotWritable;
  if (notWritable) PreferenceStore::Default().KeepInMemoryOnly();
  SetBoardSavesKeptOff(notWritable);
  analytics::AnalyticsLog::SetKeptOff(notWritable);
  notify::LocalNotifications::SetKeptInMemoryOnly(notWritable);
  CubeTextureCache::SetKeptOff(notWritable);
}

// Frames hand their writes to the background writer; a pause or a quit waits until every one of them is on disk.
void GameApp::KeepPreferencesDurable() {
  engine_.frameEnded.AddListener([] {
    PreferenceStore::Default().FlushIfDue(Time::realtimeSinceStartup);
    BackgroundWrites::Report();
  });
  engine_.applicationPaused.AddListener([](bool paused) {
    if (!paused) return;
    PreferenceStore::Default().Flush();
    BackgroundWrites::Finish();
  });
  engine_.applicationQuitting.AddListener([] {
    PreferenceStore::Default().Flush();
    BackgroundWrites::Finish();
  });
  // Unlike a pause or a quit, this does not wait for the background writer, so a scene change is
  // not held up by the disk.
  engine_.sceneUnloading.AddListener([] { PreferenceStore::Default().Flush(); });
}

// The flag makes Init run once, whether a scenario's `set` or Start gets here first.
void GameApp::EnsureStoreLoaded() {
  if (storeLoaded_) return;
  GameStore::Init();
  storeLoaded_ = true;
}

bool GameApp::Start(const std::string& scene) {
  const std::string first = scene.empty() ? kStartScene : scene;
  // Checked before anything is set up, so a refused name leaves started_ false and Start can be
  // called again.
  if (!SceneManager::IsRegistered(first)) {
    Debug::LogError("Unknown scene: " + first);
    return false;
  }
  if (!started_) {
    EnsureStoreLoaded();
    CreateCrossSceneObjects();
    started_ = true;
  }
  engine_.LoadScene(first);
  engine_.FinishPendingLoad();
  return true;
}

}  // namespace sky

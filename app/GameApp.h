#pragma once
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolderLock.h"

namespace sky {

// The running game, whatever the backend: applies the command line's settings, owns the engine,
// loads the key-value store before the first scene and keeps the preference store durable
// (within a quarter second of a change, and at pause, quit and every scene load).
class GameApp {
 public:
  static constexpr const char* kStartScene = "Start";

  explicit GameApp(const AppOptions& options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Loads the store and the start scene (or the named one). False, with a log line, when the scene is unknown.
  bool Start(const std::string& scene = {});
  bool started() const { return started_; }
  // Loads the key-value store once per run; Start does it too, a scenario may need it earlier to seed keys.
  void EnsureStoreLoaded();
  Engine& engine() { return engine_; }
  // The seed the run's random numbers started from (--seed, or the one drawn for this launch and logged).
  unsigned long long seed() const { return seed_; }
  // True when another running copy of the game holds the data folder: this copy must stop (the log has said why).
  bool dataFolderInUse() const;

 private:
  void ClaimDataFolder();
  void KeepPreferencesDurable();

  std::optional<DataFolderLock> dataFolderLock_;  // held for the whole run, so no second copy shares the folder

  Engine engine_;
  bool started_ = false;
  unsigned long long seed_ = 0;
  bool storeLoaded_ = false;
};

}  // namespace sky

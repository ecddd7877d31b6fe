/*
 * Chains three objects over one fresh folder: the app, a headless runner on the app's engine, and
 * a scenario runner that feeds scripts to both. Text left in error_, by a missing folder or a
 * failed script, makes each later script return false at once.
 */
#include "bench/support/ScriptedGame.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky::bench {

std::string NewBenchDataFolder() {
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name once the call
  // succeeds.
  std::string pattern = (base / "skyloft-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

ScriptedGame::ScriptedGame(const std::function<void(const std::string& folder)>& prepare)
    : folder_(NewBenchDataFolder()) {
  Debug::SetEchoToStderr(false);
  if (!folder_.empty() && prepare) prepare(folder_);
  AppOptions options;
  options.dataDir = folder_;
  options.language = "English";
  options.seed = 1;
  app_ = std::make_unique<GameApp>(options);
  headless_ = std::make_unique<HeadlessRunner>(app_->engine(), HeadlessOptions{540, 960});
  runner_ = std::make_unique<ScenarioRunner>(*app_, *headless_, out_, err_);
  if (folder_.empty()) error_ = "no data folder";
}

ScriptedGame::~ScriptedGame() {
  // Reverse order of construction: the scenario runner holds on to the other two, and the folder
  // goes last.
  runner_.reset();
  headless_.reset();
  app_.reset();
  Files::SetPersistentDataPath("");
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool ScriptedGame::Run(const std::string& script) {
  if (!error_.empty()) return false;
  std::istringstream in(script);
  if (runner_->Run(in) == 0) return true;
  error_ = err_.str();
  return false;
}

}  // namespace sky::bench

#pragma once
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "platform/headless/HeadlessRunner.h"

namespace sky::bench {

// The whole game run headless at 540 x 960 in a data folder of its own (in memory when the machine has one), driven
// by scenario commands: the benches bring a scene to the state they measure the way a player would.
class ScriptedGame {
 public:
  // `prepare` fills the fresh data folder (a save to resume, say) before the game is made.
  explicit ScriptedGame(const std::function<void(const std::string& folder)>& prepare = {});
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  // Runs the scenario commands (one a line); false, with error() set, when one fails.
  bool Run(const std::string& script);
  const std::string& error() const { return error_; }
  Engine& engine() { return app_->engine(); }
  HeadlessRunner& headless() { return *headless_; }
  const std::string& dataFolder() const { return folder_; }

 private:
  std::string folder_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<HeadlessRunner> headless_;
  std::ostringstream out_, err_;
  std::unique_ptr<ScenarioRunner> runner_;
  std::string error_;
};

// A fresh data folder under /dev/shm (else the temporary folder); empty when none can be made.
std::string NewBenchDataFolder();

}  // namespace sky::bench

#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace sky {

// Runs the game under a scenario: one command a line, '#' starts a comment. Reads commands as they
// arrive and flushes every line it prints, so another program can drive it interactively.
// Exit code: 0 when every command ran, 2 when a command is unknown or cannot be done (the message names the line).
class ScenarioRunner {
 public:
  static constexpr double kStep = 1.0 / 60.0;  // the fixed clock of the headless game

  ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err);
  int Run(std::istream& script);

 private:
  using Args = std::vector<std::string>;
  using Command = std::function<void(const Args&)>;

  void RunFrames(long count);
  void LoadNow(const std::string& scene);
  void Pointer(const Args& args, int type);
  void RequireStarted(const std::string& what) const;
  void PrintDump();

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
};

}  // namespace sky

#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include "app/GameApp.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioDump.h"

namespace sky {

class HeadlessRunner;

// Runs the game under a scenario: one command a line, '#' starts a comment. Reads commands as they
// arrive and flushes every line it prints, so another program can drive it interactively.
// Exit code: 0 when every command ran (or a quit signal ended the run), 2 when a command is unknown or
// cannot be done, or the script cannot be read (the message names the line).
// A subsystem adds its own commands and dump members through commands() and dump().
class ScenarioRunner {
 public:
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  static constexpr long kMaxFrames = 60L * 60 * 60;  // one hour of game time in one command
  static constexpr double kMaxClockHours = 24.0 * 365 * 100;  // a century either way keeps the clock representable

  ScenarioRunner(GameApp& app, HeadlessRunner& headless, std::ostream& out, std::ostream& err);
  int Run(std::istream& script);
  // The script of a file, or of standard input for "-".
  int RunFile(const std::string& path);

  ScenarioCommands& commands() { return commands_; }
  ScenarioDump& dump() { return dump_; }
  GameApp& app() { return app_; }
  HeadlessRunner& headless() { return headless_; }

  // Throws ScenarioError when the app has not started.
  void RequireStarted(const std::string& what) const;
  void RunFrames(long count);
  // The line being run as read, comment included (a command that takes the rest of its line reads it here).
  const std::string& currentLine() const { return currentLine_; }
  // One line on the output, flushed at once.
  void PrintLine(const std::string& line);

 private:
  void AddCoreCommands();
  void LoadNow(const std::string& scene);
  void Pointer(const ScenarioArgs& args, int type);
  int Fail(int lineNumber, const std::string& message);

  GameApp& app_;
  HeadlessRunner& headless_;
  std::ostream& out_;
  std::ostream& err_;
  ScenarioCommands commands_;
  ScenarioDump dump_;
  std::string currentLine_;
};

}  // namespace sky

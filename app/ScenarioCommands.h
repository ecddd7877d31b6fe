#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sky {

// A command that cannot be done: stops the run with exit code 2, the message naming the line.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using ScenarioArgs = std::vector<std::string>;

// One command of the scenario language. The table checks the number of arguments against the row
// ("usage: " + usage when it is wrong) before the handler runs; the handler throws ScenarioError for the rest.
struct ScenarioCommand {
  std::string name;
  std::string usage;  // e.g. "frames N"
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;
  std::function<void(const ScenarioArgs&)> handler;
};

// The commands one scenario runner understands: its own, and those a subsystem registers for its objects.
class ScenarioCommands {
 public:
  // Adds a row; a name registered twice is a programming error (std::logic_error).
  void Register(ScenarioCommand command);
  // Runs the named command. Throws ScenarioError when it is unknown, has the wrong number of arguments or cannot be done.
  void Run(const std::string& name, const ScenarioArgs& args) const;
  const ScenarioCommand* Find(const std::string& name) const;

 private:
  std::vector<ScenarioCommand> rows_;
};

// Arguments as numbers; ScenarioError naming `what` when the text is not one.
double ScenarioNumber(const std::string& text, const char* what);  // finite; a leading '+' is allowed
int ScenarioInteger(const std::string& text, const char* what);

// Script text echoed in a message (an unknown command, a bad number) is cut to this many bytes.
inline constexpr std::size_t kMaxEchoBytes = 40;

// Outside text cut to a readable echo: at most maxBytes (on a UTF-8 boundary, "…" added when cut), control bytes as '?'.
std::string ReadableEcho(const std::string& text, std::size_t maxBytes = kMaxEchoBytes);

}  // namespace sky

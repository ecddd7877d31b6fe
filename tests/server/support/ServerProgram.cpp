/*
 * Starts the program as a child process and counts it as ready once its port accepts connections.
 * A program that does not get there is killed and reaped, and pid_ goes back to -1 so that the
 * destructor leaves it alone.
 */
#include "tests/server/support/ServerProgram.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/server/support/LoopbackProbes.h"

namespace sky::servicetest {

ServerProgram::ServerProgram(const std::string& binary, std::vector<std::string> args, int port,
                             const std::string& outputPath)
    : port_(port > 0 ? port : FreeLoopbackPort()) {
  if (port_ == 0) return;
  // Has to come before argv is filled: inserting moves the strings and would leave pointers taken
  // earlier dangling. The binary comes first, as argv[0].
  args.insert(args.begin(), {binary, "--port", std::to_string(port_)});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Only standard output is redirected; standard error stays that of the test.
    if (output >= 0) dup2(output, STDOUT_FILENO);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  if (pid_ > 0 && !WaitFor(pid_, [this] { return AcceptsConnections(port_); })) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

ServerProgram::~ServerProgram() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace sky::servicetest

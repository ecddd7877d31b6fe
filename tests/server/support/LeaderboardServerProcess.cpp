/*
 * Runs the real server binary as a child process beside its own Redis, waits until its port
 * accepts connections, and stops it on destruction.
 */
#include "tests/server/support/LeaderboardServerProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/server/support/LoopbackProbes.h"

namespace sky::servicetest {

LeaderboardServerProcess::LeaderboardServerProcess(std::string serverBinary) : port_(FreeLoopbackPort()) {
  if (!redis_.Start() || port_ == 0) return;
  // Both strings are made before the fork, leaving the child nothing to do but exec.
  const std::string port = std::to_string(port_);
  const std::string redisPort = std::to_string(redis_.port());
  pid_ = fork();
  if (pid_ == 0) {
    execl(serverBinary.c_str(), serverBinary.c_str(), "--port", port.c_str(), "--redis-port", redisPort.c_str(),
          "--threads", "8", static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the exit handlers copied
    // from the test process.
    _exit(127);
  }
  // A server that never starts listening is killed and reaped here, and -1 tells the destructor
  // there is nothing to stop.
  if (pid_ > 0 && !WaitFor(pid_, [this] { return AcceptsConnections(port_); })) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

LeaderboardServerProcess::~LeaderboardServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Reaps the child, so no zombie remains and the server has ended before the destructor returns.
  waitpid(pid_, nullptr, 0);
}

}  // namespace sky::servicetest

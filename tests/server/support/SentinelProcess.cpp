/*
 * Writes a config file into a fresh folder, starts redis-sentinel on it as a child process and
 * waits until it answers PING. pid_ stays -1 or returns to it on failure, so it tells both ready()
 * and the destructor whether a process is running.
 */
#include "tests/server/support/SentinelProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/server/support/LoopbackProbes.h"

namespace sky::servicetest {

SentinelProcess::SentinelProcess(int primaryPort) : port_(FreeLoopbackPort()) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/skyloft-sentinel-XXXXXX";
  // mkdtemp() replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()) || port_ == 0) return;
  dataDir_ = buffer.data();
  // Sentinel rewrites its own config file as it learns the group, so the file lives in its folder.
  const std::string config = dataDir_ + "/sentinel.conf";
  // The stream is a temporary that closes at the end of this statement, so the whole config is on
  // file before the child starts. The final 1 of the monitor line is the quorum.
  std::ofstream(config) << "port " << port_ << "\nbind 127.0.0.1\ndaemonize no\ndir " << dataDir_
                        << "\nlogfile " << dataDir_ << "/sentinel.log\n"
                        << "sentinel monitor skyloft 127.0.0.1 " << primaryPort << " 1\n"
                        << "sentinel down-after-milliseconds skyloft 1000\n"
                        << "sentinel failover-timeout skyloft 4000\n"
                        << "sentinel parallel-syncs skyloft 1\n";
  pid_ = fork();
  if (pid_ == 0) {
    execlp("redis-sentinel", "redis-sentinel", config.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec failed. _exit() skips the exit handlers and buffers the child
    // inherited from the test.
    _exit(127);
  }
  if (pid_ > 0 && !WaitFor(pid_, [this] { return AnswersPing(port_); })) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

SentinelProcess::~SentinelProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

}  // namespace sky::servicetest

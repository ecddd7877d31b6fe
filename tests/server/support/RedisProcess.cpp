#include "tests/server/support/RedisProcess.h"

#include "tests/server/support/LoopbackProbes.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sky::servicetest {
namespace {

// Memory-backed when the machine has it: the append-only file is fsynced on every write, which on a real disk costs
// milliseconds per call, and a killed Redis loses nothing either way (the file outlives the process).
std::string TempBase(RedisProcess::Storage storage) {
  if (storage == RedisProcess::Storage::Disk) return access("/var/tmp", W_OK) == 0 ? "/var/tmp" : "/tmp";
  if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

std::string MakeTempDir(RedisProcess::Storage storage) {
  std::string pattern = TempBase(storage) + "/skyloft-redis-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

}  // namespace

RedisProcess::RedisProcess(Storage storage) : dataDir_(MakeTempDir(storage)), port_(FreeLoopbackPort()) {}

RedisProcess::~RedisProcess() {
  if (pid_ > 0) {
    // Redis refuses a shutdown while it writes its first append-only file (a replica that has just synced):
    // after three seconds it is killed.
    kill(pid_, SIGTERM);
    bool exited = false;
    for (int i = 0; i < 300 && !exited; ++i) {
      exited = waitpid(pid_, nullptr, WNOHANG) == pid_;
      if (!exited) usleep(10000);
    }
    if (!exited) Kill();
  }
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

bool RedisProcess::Start(const std::vector<std::string>& extra) {
  if (pid_ > 0 || dataDir_.empty() || port_ == 0) return false;
  const std::string port = std::to_string(port_);
  const std::string log = dataDir_ + "/redis.log";
  std::vector<const char*> args = {"redis-server", "--port", port.c_str(), "--bind", "127.0.0.1",
                                   "--dir", dataDir_.c_str(), "--appendonly", "yes", "--appendfsync", "always",
                                   "--save", "", "--daemonize", "no", "--logfile", log.c_str()};
  for (const std::string& arg : extra) args.push_back(arg.c_str());
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    execvp(args[0], const_cast<char* const*>(args.data()));
    _exit(127);
  }
  if (pid_ < 0 || !WaitUntilReady()) {
    Kill();
    return false;
  }
  return true;
}

void RedisProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool RedisProcess::WaitUntilReady() const {
  return WaitFor(pid_, [this] { return AnswersPing(port_); });
}

}  // namespace sky::servicetest

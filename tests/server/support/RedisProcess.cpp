#include "tests/server/support/RedisProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "server/RedisConnection.h"

namespace sky::testing {
namespace {

// Memory-backed when the machine has it: the append-only file is fsynced on every write, which on a real disk costs
// milliseconds per call, and a killed Redis loses nothing either way (the file outlives the process).
std::string TempBase() {
  if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* base = std::getenv("TMPDIR");
  return base && *base ? base : "/tmp";
}

std::string MakeTempDir() {
  std::string pattern = TempBase() + "/skyloft-redis-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

}  // namespace

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

RedisProcess::RedisProcess() : dataDir_(MakeTempDir()), port_(FreeLoopbackPort()) {}

RedisProcess::~RedisProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

bool RedisProcess::Start() {
  if (pid_ > 0 || dataDir_.empty() || port_ == 0) return false;
  const std::string port = std::to_string(port_);
  const std::string log = dataDir_ + "/redis.log";
  std::vector<const char*> args = {"redis-server", "--port", port.c_str(), "--bind", "127.0.0.1",
                                   "--dir", dataDir_.c_str(), "--appendonly", "yes", "--appendfsync", "always",
                                   "--save", "", "--daemonize", "no", "--logfile", log.c_str(), nullptr};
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
  server::RedisEndpoint endpoint;
  endpoint.port = port_;
  endpoint.connectTimeout = std::chrono::milliseconds(100);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return false;  // it exited: no redis-server, or the port was taken
    try {
      if (server::RedisConnection::Connect(endpoint)->Run({"PING"}).isStatus("PONG")) return true;
    } catch (const server::StoreUnavailable&) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace sky::testing

#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace sky::servicetest {

// The skyloft-leaderboard program started with the given settings and "--port" on a free loopback port (or the
// port given), its output to `outputPath`. Stopped with SIGTERM with the object.
class ServerProgram {
 public:
  ServerProgram(const std::string& binary, std::vector<std::string> args, int port = 0,
                const std::string& outputPath = "/dev/null");
  ~ServerProgram();
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  bool ready() const { return pid_ > 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }

 private:
  int port_;
  pid_t pid_ = -1;
};

}  // namespace sky::servicetest

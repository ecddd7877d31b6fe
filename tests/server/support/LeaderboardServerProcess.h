#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProgram.h"

namespace sky::servicetest {

// The service as it ships: its own Redis and the skyloft-leaderboard program on free loopback ports, stopped with
// the object. For tests of the game's client and of whole game processes against the real service.
class LeaderboardServerProcess {
 public:
  // `settings` are further "--setting value" pairs; the service's output goes to `outputPath`.
  explicit LeaderboardServerProcess(std::string serverBinary, std::vector<std::string> settings = {},
                                    const std::string& outputPath = "/dev/null");

  bool ready() const { return program_ && program_->ready(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(program_ ? program_->port() : 0); }
  RedisProcess& redis() { return redis_; }

 private:
  RedisProcess redis_;
  std::unique_ptr<ServerProgram> program_;
};

}  // namespace sky::servicetest

#pragma once
#include <memory>
#include <string>

#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProgram.h"

namespace sky::servicetest {

// The service as it ships: its own Redis and the skyloft-leaderboard program on free loopback ports, stopped with
// the object. For tests of the game's client and of whole game processes against the real service.
class LeaderboardServerProcess {
 public:
  explicit LeaderboardServerProcess(std::string serverBinary);

  bool ready() const { return program_ && program_->ready(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(program_ ? program_->port() : 0); }
  RedisProcess& redis() { return redis_; }

 private:
  RedisProcess redis_;
  std::unique_ptr<ServerProgram> program_;
};

}  // namespace sky::servicetest

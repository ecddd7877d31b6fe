#pragma once
#include <string>
#include <sys/types.h>

#include "tests/server/support/RedisProcess.h"

namespace sky::servicetest {

// The service as it ships: its own Redis and the skyloft-leaderboard program on free loopback ports, stopped with
// the object. For tests of the game's client and of whole game processes against the real service.
class LeaderboardServerProcess {
 public:
  explicit LeaderboardServerProcess(std::string serverBinary);
  ~LeaderboardServerProcess();
  LeaderboardServerProcess(const LeaderboardServerProcess&) = delete;
  LeaderboardServerProcess& operator=(const LeaderboardServerProcess&) = delete;

  bool ready() const { return pid_ > 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  RedisProcess& redis() { return redis_; }

 private:
  RedisProcess redis_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace sky::servicetest

#pragma once
#include <memory>
#include <string>
#include <thread>

#include "server/LeaderboardApi.h"
#include "server/LeaderboardHttpServer.h"
#include "server/LeaderboardStore.h"
#include "tests/server/support/RedisProcess.h"

namespace sky::servicetest {

// The whole service for a test: its own Redis and the HTTP server on a free loopback port, in this process.
class LeaderboardTestService {
 public:
  explicit LeaderboardTestService(server::HttpSettings settings = Quiet(), server::ScoreChecks checks = {});
  static server::HttpSettings Quiet() {
    server::HttpSettings settings;
    settings.logRequests = false;
    return settings;
  }
  ~LeaderboardTestService();

  bool ready() const { return port_ > 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  RedisProcess& redis() { return redis_; }

 private:
  RedisProcess redis_;
  std::unique_ptr<server::LeaderboardStore> store_;
  std::unique_ptr<server::LeaderboardApi> api_;
  std::unique_ptr<server::LeaderboardHttpServer> http_;
  std::thread serving_;
  int port_ = -1;
};

}  // namespace sky::servicetest

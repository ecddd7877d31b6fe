/*
 * Builds the service in layers, each on the one before: Redis, store, API, HTTP server, then a
 * thread that serves. A step that fails returns early and leaves port_ without a usable value,
 * which is what ready() looks at.
 */
#include "tests/server/support/LeaderboardTestService.h"

namespace sky::servicetest {

LeaderboardTestService::LeaderboardTestService(server::HttpSettings settings, server::ScoreChecks checks) {
  if (!redis_.Start()) return;
  server::RedisEndpoint endpoint;
  endpoint.port = redis_.port();
  store_ = std::make_unique<server::LeaderboardStore>(endpoint);
  api_ = std::make_unique<server::LeaderboardApi>(*store_, checks);
  http_ = std::make_unique<server::LeaderboardHttpServer>(*api_, settings);
  port_ = http_->Bind("127.0.0.1", 0);
  if (port_ <= 0) return;
  serving_ = std::thread([this] { http_->Serve(); });
  // Stop() before the server runs would be lost and leave Serve() waiting for ever.
  while (!http_->serving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LeaderboardTestService::~LeaderboardTestService() {
  // Serve() has to be told to end before the join, or the join would wait for ever. Both checks
  // cover a constructor that returned early.
  if (http_) http_->Stop();
  if (serving_.joinable()) serving_.join();
}

}  // namespace sky::servicetest

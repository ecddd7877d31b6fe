#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/LeaderboardApi.h"
#include "server/LeaderboardHttpServer.h"
#include "server/LeaderboardStore.h"
#include "server/ServerOptions.h"

namespace {

sky::server::LeaderboardHttpServer* runningServer = nullptr;

void StopOnSignal(int) {
  if (runningServer) runningServer->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sky::server;
  const ParsedServerOptions parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.help ? stdout : stderr);
    return parsed.help ? 0 : 2;
  }
  const ServerOptions& options = *parsed.options;
  LeaderboardStore store(options.redis);
  LeaderboardApi api(store);
  LeaderboardHttpServer server(api, options.limits);
  server.AllowOrigins(options.cors);
  if (server.Bind(options.host, options.port) < 0) {
    std::fprintf(stderr, "skyloft-leaderboard: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  runningServer = &server;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  std::printf("skyloft-leaderboard: serving http://%s:%d, Redis at %s:%d\n", options.host.c_str(), options.port,
              options.redis.host.c_str(), options.redis.port);
  std::fflush(stdout);
  return server.Serve() ? 0 : 1;
}

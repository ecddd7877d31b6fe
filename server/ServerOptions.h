#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/CorsPolicy.h"
#include "server/LeaderboardHttpServer.h"
#include "server/RedisConnection.h"

namespace sky::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  RedisEndpoint redis;
  HttpLimits limits;
  CorsPolicy cors;  // --cors-origin, once per web page origin that may call the service
};

struct ParsedServerOptions {
  std::optional<ServerOptions> options;  // empty when the command line was refused or help was asked for
  std::string message;                    // usage or the reason for refusing
  bool help = false;
};

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args);

}  // namespace sky::server

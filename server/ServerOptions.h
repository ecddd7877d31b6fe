#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/LeaderboardHttpServer.h"
#include "server/LeaderboardStore.h"
#include "server/RedisConnection.h"

namespace sky::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  RedisEndpoint redis;
  StoreSettings store;
  HttpSettings http;
  std::string dataFolder = SKYLOFT_DATA_DIR;  // the game's data: the figure pools that records are replayed on
  bool requireGameRecords = false;
  int gameRecordsPerMinute = 30;  // replays per player (four times as many per address)
};

struct ParsedServerOptions {
  std::optional<ServerOptions> options;  // empty when the settings were refused or help was asked for
  std::string message;                    // usage or the reason for refusing
  bool help = false;
};

// Reads one environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironment(const std::string& name);

// The settings from, each over the one before: the defaults, the config file (--config PATH or
// SKYLOFT_LEADERBOARD_CONFIG: a JSON object of settings by name), the environment (SKYLOFT_LEADERBOARD_<NAME> in
// capitals) and the command line (--name-with-dashes VALUE). A setting that is unknown or out of range anywhere
// refuses the whole start, naming where it came from.
ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args,
                                       const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace sky::server

/*
 * Starts the leaderboard service and runs it until it is told to stop. Settings are parsed first,
 * then signals are masked, the replay rules loaded, and the store, API and HTTP server built on
 * one another before the port is bound. The exit status is 0 after help or when Serve returns
 * true, 2 for refused settings and 1 for the other failures handled here.
 */
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "server/LeaderboardApi.h"
#include "server/LeaderboardHttpServer.h"
#include "server/LeaderboardStore.h"
#include "server/RatingRules.h"
#include "server/ScoreVerifier.h"
#include "server/ServerOptions.h"

namespace {

std::string RedisDescription(const sky::server::RedisEndpoint& redis) {
  if (redis.sentinels.empty()) return "Redis at " + redis.host + ":" + std::to_string(redis.port);
  std::string text = "the Redis group \"" + redis.primaryName + "\" through Sentinel at";
  for (const auto& sentinel : redis.sentinels) text += " " + sentinel.host + ":" + std::to_string(sentinel.port);
  return text;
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
  // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the mask of the thread that creates them, so this must come before anything
  // below can start one.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Otherwise writing to a connection the client has closed would end the process; now the write
  // fails with an error.
  std::signal(SIGPIPE, SIG_IGN);

  // The rules that game records are replayed on. Without them records cannot be checked: a service that requires
  // them does not start, one that does not takes heights as claimed and says so.
  std::string rulesError;
  std::optional<RatingRules> rules = LoadRatingRules(options.dataFolder, rulesError);
  if (!rules && options.requireGameRecords) {
    std::fprintf(stderr, "skyloft-leaderboard: cannot check game records: %s\n", rulesError.c_str());
    return 1;
  }
  if (!rules) std::fprintf(stderr, "skyloft-leaderboard: game records are not checked: %s\n", rulesError.c_str());
  // Declared before the API because checks carries a pointer into it. It stays empty when the
  // rules did not load, and that pointer is then null.
  std::optional<ReplayingVerifier> verifier;
  if (rules) verifier.emplace(std::move(*rules));
  ScoreChecks checks;
  checks.verifier = verifier ? &*verifier : nullptr;
  checks.requireRecords = options.requireGameRecords;
  checks.recordsPerMinute = options.gameRecordsPerMinute;
  LeaderboardStore store(options.redis, options.store);
  LeaderboardApi api(store, checks);
  LeaderboardHttpServer server(api, options.http);
  if (server.Bind(options.host, options.port) < 0) {
    std::fprintf(stderr, "skyloft-leaderboard: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  // A join would wait for a signal that may never come if Serve returns by itself.
  stopper.detach();
  std::printf("skyloft-leaderboard: serving http://%s:%d, %s\n", options.host.c_str(), options.port,
              RedisDescription(options.redis).c_str());
  // Serve blocks, and stdout is buffered when it is not a terminal, so the line could otherwise
  // stay unseen.
  std::fflush(stdout);
  return server.Serve() ? 0 : 1;
}

// The leaderboard service measured from outside, as players meet it: the skyloft-leaderboard program with its
// default settings, Redis on disk with its append-only file fsynced on every write, and 1, 50 or 200 clients on
// loopback, each with its own device and keep-alive connection, calling for 10 seconds (three calls in four submit
// a height, the rest read the top 50 or the own row). Reports calls per second, the latency of a call (median,
// 99th and 99.9th percentile), the calls of the least-served client, and beside them what redis-benchmark gets
// from the same Redis at the same number of clients. LEADERBOARD_BINARY runs another build of the service.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/support/RawHttp.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using sky::servicetest::CallRequest;
using sky::servicetest::RawConnection;

struct ClientTally {
  std::vector<float> latenciesMs;
  int failures = 0;
};

std::string TicketOf(const std::string& loginReply) {
  const std::size_t at = loginReply.find("\"SessionTicket\":\"");
  return at == std::string::npos ? "" : loginReply.substr(at + 17, 32);
}

void RunClient(int port, int index, Clock::time_point until, ClientTally& tally) {
  RawConnection connection(port);
  const std::string device = "load-" + std::to_string(index) + "-" + std::to_string(std::rand());
  connection.Send(CallRequest("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})"));
  const auto login = connection.Read(std::chrono::seconds(10));
  const std::string ticket = login ? TicketOf(login->body) : "";
  if (ticket.empty()) {
    ++tally.failures;
    return;
  }
  std::mt19937 random(static_cast<unsigned>(index));
  std::uniform_int_distribution<int> floors(0, 2000);
  const std::string top = CallRequest("GetLeaderboard", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":50})", ticket);
  const std::string own =
      CallRequest("GetLeaderboardAroundPlayer", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":1})", ticket);
  for (int step = 0; Clock::now() < until; ++step) {
    std::string request;
    if (step % 4 != 3)
      request = CallRequest("UpdatePlayerStatistics",
                            R"({"Statistics":[{"StatisticName":"Rating Games Maximum","Value":)" +
                                std::to_string(4 * floors(random)) + "}]}",
                            ticket);
    const auto started = Clock::now();
    connection.Send(step % 4 != 3 ? request : step % 8 == 3 ? top : own);
    const auto reply = connection.Read(std::chrono::seconds(10));
    tally.latenciesMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - started).count());
    if (!reply || reply->status != 200) {
      ++tally.failures;
      if (!reply) return;
    }
    // A server may close a kept-alive connection after any answer; the client then opens a new one.
    if (reply->head.find("Connection: close") != std::string::npos) connection = RawConnection(port);
  }
}

double Percentile(std::vector<float>& values, double fraction) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// redis-benchmark's requests per second for one command, at `clients` connections.
double RedisBenchmark(int port, int clients, const std::string& command) {
  const int requests = clients == 1 ? 20000 : 200000;
  const std::string line = "redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -c " + std::to_string(clients) +
                           " -n " + std::to_string(requests) + " -r 100000 -q " + command + " 2>/dev/null";
  FILE* output = popen(line.c_str(), "r");
  if (!output) return 0;
  char text[4096];
  std::string all;
  while (std::fgets(text, sizeof(text), output)) all += text;
  pclose(output);
  // The last progress line is the result: "<command>: <n> requests per second, p50=..."
  const std::size_t perSecond = all.rfind(" requests per second");
  if (perSecond == std::string::npos) return 0;
  const std::size_t colon = all.rfind(": ", perSecond);
  return std::atof(all.c_str() + colon + 2);
}

void BM_ServiceFromOutside(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const auto seconds = std::chrono::seconds(state.range(1));
  const char* other = std::getenv("LEADERBOARD_BINARY");
  const std::string binary = other && *other ? other : SKYLOFT_LEADERBOARD_BIN;
  sky::servicetest::RedisProcess redis(sky::servicetest::RedisProcess::Storage::Disk);
  if (!redis.Start()) return state.SkipWithError("redis-server did not start");
  // Default settings but one: the driver's heights are made up, so they come without the records of real games.
  sky::servicetest::ServerProgram service(binary,
                                          {"--redis-port", std::to_string(redis.port()), "--require-game-records", "false"});
  if (!service.ready()) return state.SkipWithError("the service did not start");
  std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
  double elapsed = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
      threads.emplace_back(RunClient, service.port(), i, started + seconds, std::ref(tallies[static_cast<std::size_t>(i)]));
    for (std::thread& thread : threads) thread.join();
    elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  }
  std::vector<float> latencies;
  int failures = 0;
  std::size_t leastServed = SIZE_MAX;
  for (const ClientTally& tally : tallies) {
    latencies.insert(latencies.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    failures += tally.failures;
    leastServed = std::min(leastServed, tally.latenciesMs.size());
  }
  const std::string board = "\"skyloft:board:Rating Games Maximum\"";
  auto& c = state.counters;
  c["calls_per_s"] = static_cast<double>(latencies.size()) / elapsed;
  c["p50_ms"] = Percentile(latencies, 0.50);
  c["p99_ms"] = Percentile(latencies, 0.99);
  c["p999_ms"] = Percentile(latencies, 0.999);
  c["least_served_calls"] = static_cast<double>(leastServed);
  c["failed_calls"] = failures;
  c["redis_zadd_per_s"] = RedisBenchmark(redis.port(), clients, "ZADD bench:board __rand_int__ member:__rand_int__");
  c["redis_zrevrange50_per_s"] = RedisBenchmark(redis.port(), clients, "ZREVRANGE " + board + " 0 49 WITHSCORES");
  c["redis_zrevrank_per_s"] = RedisBenchmark(redis.port(), clients, "ZREVRANK bench:board member:__rand_int__");
  std::fprintf(stderr,
               "%d clients, %.1f s: %.0f calls/s, p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, least-served client %zu "
               "calls, %d failed | redis-benchmark: ZADD %.0f/s, ZREVRANGE 0 49 %.0f/s, ZREVRANK %.0f/s\n",
               clients, elapsed, c["calls_per_s"].value, c["p50_ms"].value, c["p99_ms"].value, c["p999_ms"].value,
               leastServed, failures, c["redis_zadd_per_s"].value, c["redis_zrevrange50_per_s"].value,
               c["redis_zrevrank_per_s"].value);
}
BENCHMARK(BM_ServiceFromOutside)
    ->Args({1, 10})
    ->Args({50, 10})
    ->Args({200, 10})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

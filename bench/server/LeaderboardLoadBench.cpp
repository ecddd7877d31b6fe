// The leaderboard service under load on loopback: 200 clients, each with its own device and connection, submit
// heights and read the boards for 10 seconds. Reports requests per second and the latency of one call (median and
// 99th percentile), then checks every client's standing against the best height it had accepted.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "tests/server/support/LeaderboardTestService.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kBoard = "Rating Games Maximum";

// One client's record of a run. Only that client's thread writes it and the main thread reads it
// after the join, so it needs no lock.
struct ClientTally {
  std::vector<double> latenciesMs;
  std::string ticket;
  std::string playerId;
  // Stays -1 until a submission is accepted, because 0 is a height that can be drawn;
  // CountWrongStandings passes over a client still at -1.
  int bestAccepted = -1;
  std::vector<int> unconfirmed;  // heights whose submission failed: the service may have kept them all the same
  int failures = 0;
};

// A transport error and any status other than 200 both come back as nullopt, so the caller cannot
// tell whether the service acted on the request. An empty ticket leaves the header out, which the
// login call relies on.
std::optional<sky::Json::Value> Post(httplib::Client& http, const std::string& call, const std::string& body,
                                     const std::string& ticket) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
  const httplib::Result result = http.Post(("/Client/" + call).c_str(), headers, body, "application/json");
  if (!result || result->status != 200) return std::nullopt;
  return sky::Json::Parse(result->body).value;
}

std::string SubmitBody(int value) {
  return R"({"Statistics":[{"StatisticName":"Rating Games Maximum","Value":)" + std::to_string(value) + "}]}";
}

// Three calls in four are submissions of a random height, the rest alternate between the top 50 and the own row.
void RunClient(int port, int index, Clock::time_point until, ClientTally& tally) {
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  // Without this, small writes could wait for earlier data to be acknowledged, and that wait would
  // be counted as the service's latency.
  http.set_tcp_nodelay(true);
  http.set_read_timeout(10, 0);
  const auto login = Post(http, "LoginWithAndroidDeviceID",
                          R"({"AndroidDeviceId":"load-)" + std::to_string(index) + R"(","CreateAccount":true})", "");
  if (!login) {
    // A client that cannot log in makes no timed calls, but this one failure is enough to make the
    // whole benchmark report an error.
    ++tally.failures;
    return;
  }
  tally.ticket = (*login)["data"]["SessionTicket"];
  tally.playerId = (*login)["data"]["PlayFabId"];
  // Seeding with the index gives each client its own sequence of heights, repeated on each run of
  // the same build.
  std::mt19937 random(static_cast<unsigned>(index));
  std::uniform_int_distribution<int> floors(0, 2000);
  for (int step = 0; Clock::now() < until; ++step) {
    const auto started = Clock::now();
    bool ok = false;
    // Steps 0, 1 and 2 submit, 3 reads the top 50, 4, 5 and 6 submit, 7 reads the own row, and
    // then the cycle of eight starts again.
    if (step % 4 != 3) {
      const int value = 4 * floors(random);
      ok = Post(http, "UpdatePlayerStatistics", SubmitBody(value), tally.ticket).has_value();
      if (ok) tally.bestAccepted = std::max(tally.bestAccepted, value);
      else tally.unconfirmed.push_back(value);
    } else if (step % 8 == 3) {
      ok = Post(http, "GetLeaderboard", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":50})",
                tally.ticket).has_value();
    } else {
      ok = Post(http, "GetLeaderboardAroundPlayer", R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":1})",
                tally.ticket).has_value();
    }
    // Failed calls are timed too, so a call that ran into the read timeout shows in the
    // percentiles.
    tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!ok) ++tally.failures;
  }
}

// Every client's own row holds exactly its best accepted height, and the whole board is in order.
int CountWrongStandings(int port, const std::vector<ClientTally>& tallies) {
  httplib::Client http("127.0.0.1", port);
  int wrong = 0;
  for (const ClientTally& tally : tallies) {
    if (tally.bestAccepted < 0) continue;
    const auto own = Post(http, "GetLeaderboardAroundPlayer",
                          R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":1})", tally.ticket);
    if (!own || (*own)["data"]["Leaderboard"].size() != 1) {
      ++wrong;
      continue;
    }
    const auto& row = (*own)["data"]["Leaderboard"][0];
    const int kept = row["StatValue"];
    // With a best accepted height of 4000 and a failed submission of 6000, a kept 6000 is right,
    // since only the answer may have been lost. A kept 5000 that was never sent, or a kept 3000,
    // counts as wrong.
    const bool keptUnconfirmed = kept > tally.bestAccepted && std::find(tally.unconfirmed.begin(),
                                                                         tally.unconfirmed.end(), kept) != tally.unconfirmed.end();
    if ((kept != tally.bestAccepted && !keptUnconfirmed) || row["PlayFabId"] != tally.playerId) ++wrong;
  }
  // Starts at the largest int so that the first row passes, and is carried from page to page so
  // that the order is also checked where two pages meet.
  int previous = std::numeric_limits<int>::max();
  // Reads the board in pages of 100: for 200 clients the pages start at 0 and 100.
  for (int start = 0; start < static_cast<int>(tallies.size()); start += 100) {
    const auto page = Post(http, "GetLeaderboard",
                           R"({"StatisticName":"Rating Games Maximum","MaxResultsCount":100,"StartPosition":)" +
                               std::to_string(start) + "}",
                           tallies.front().ticket);
    if (!page) return wrong + 1;
    int position = start;
    for (const auto& row : (*page)["data"]["Leaderboard"]) {
      const int value = row["StatValue"];
      if (value > previous || row["Position"] != position++) ++wrong;
      previous = value;
    }
  }
  return wrong;
}

// Picks the value at the rank rounded down: for 200 values the median is at index 99, from 0.5 *
// 199 = 99.5. It reorders the caller's vector, so the order of the calls is lost.
double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void BM_LeaderboardServiceUnderLoad(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const auto seconds = std::chrono::seconds(state.range(1));
  sky::servicetest::LeaderboardTestService service;
  if (!service.ready()) {
    state.SkipWithError("redis-server or the service did not start");
    return;
  }
  // Sized before the threads start and not resized afterwards, because each thread holds a
  // reference to its own element.
  std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
  double elapsed = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    // All clients share one deadline, counted from before the first thread is created, so starting
    // threads and logging in use up part of the load time.
    for (int i = 0; i < clients; ++i)
      threads.emplace_back(RunClient, service.port(), i, started + seconds, std::ref(tallies[static_cast<std::size_t>(i)]));
    for (std::thread& thread : threads) thread.join();
    // Taken after the last join, so it also covers calls that began before the deadline and ended
    // after it.
    elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  }
  std::vector<double> latencies;
  int failures = 0;
  for (const ClientTally& tally : tallies) {
    latencies.insert(latencies.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    failures += tally.failures;
  }
  // Runs outside the timed loop and keeps no latencies, so its own requests do not enter the
  // figures. The service must still be running here.
  const int wrong = CountWrongStandings(service.port(), tallies);
  // Logins are not among the latencies and so are not counted as requests, though their time is
  // part of elapsed.
  state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / elapsed;
  state.counters["p50_ms"] = Percentile(latencies, 0.50);
  state.counters["p99_ms"] = Percentile(latencies, 0.99);
  state.counters["failed_calls"] = failures;
  state.counters["wrong_standings"] = wrong;
  std::fprintf(stderr, "%d clients, %.1f s: %zu calls, %.0f calls/s, p50 %.2f ms, p99 %.2f ms, %d failed, %d wrong standings\n",
               clients, elapsed, latencies.size(), state.counters["requests_per_s"].value, state.counters["p50_ms"].value,
               state.counters["p99_ms"].value, failures, wrong);
  if (failures > 0 || wrong > 0) state.SkipWithError("calls failed or standings are wrong after the run");
}
// The arguments are clients and seconds: one client for 3 s, then 200 for 10 s. One iteration is
// enough as the body lasts a set time, and real time is used because the main thread mostly waits
// in join.
BENCHMARK(BM_LeaderboardServiceUnderLoad)->Args({1, 3})->Args({200, 10})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

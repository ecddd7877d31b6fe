#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/Json.h"
#include "server/RedisConnection.h"
#include "tests/server/support/RawHttp.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/SentinelProcess.h"
#include "tests/server/support/ServerProgram.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kCallLimit = 5s;  // a call not answered in this time hangs

bool ReplicasLinked(int primaryPort, int count) {
  try {
    server::RedisEndpoint endpoint;
    endpoint.port = primaryPort;
    const auto info = server::RedisConnection::Connect(endpoint)->Run({"INFO", "replication"}).text().value_or("");
    std::size_t online = 0;
    for (std::size_t at = info.find("state=online"); at != std::string::npos; at = info.find("state=online", at + 1)) ++online;
    return info.find("connected_slaves:" + std::to_string(count)) != std::string::npos &&
           online == static_cast<std::size_t>(count);
  } catch (const server::StoreUnavailable&) {
    return false;
  }
}

int PrimaryNamedBy(int sentinelPort) {
  try {
    server::RedisEndpoint endpoint;
    endpoint.port = sentinelPort;
    const auto address =
        server::RedisConnection::Connect(endpoint)->Run({"SENTINEL", "GET-MASTER-ADDR-BY-NAME", "skyloft"}).texts();
    return address.size() == 2 ? std::stoi(address[1].value_or("0")) : 0;
  } catch (const server::StoreUnavailable&) {
    return 0;
  }
}

struct Submitter {
  std::string ticket;
  int acknowledged = -1;  // the highest height answered with 200
  std::atomic<Clock::rep> firstAnswerAfterKill{0};  // read by the test while the submitter runs
  int hung = 0;
};

// Submits rising heights on one keep-alive connection until `stop`, reconnecting when the connection drops.
void Submit(int port, Submitter& submitter, const std::atomic<bool>& stop, const std::atomic<Clock::rep>& killedAt) {
  auto connection = std::make_unique<RawConnection>(port);
  for (int floor = 1; !stop; ++floor) {
    const int height = 4 * floor;
    const auto started = Clock::now();
    const std::string body = R"({"Statistics":[{"StatisticName":"Rating Games Maximum","Value":)" + std::to_string(height) + "}]}";
    connection->Send(CallRequest("UpdatePlayerStatistics", body, submitter.ticket));
    const auto reply = connection->Read(kCallLimit + 1s);
    if (Clock::now() - started > kCallLimit) ++submitter.hung;
    if (!reply) {
      connection = std::make_unique<RawConnection>(port);
      continue;
    }
    if (reply->status == 200) {
      submitter.acknowledged = height;
      const Clock::time_point kill{Clock::duration(killedAt.load())};
      if (killedAt.load() != 0 && started > kill && submitter.firstAnswerAfterKill == 0)
        submitter.firstAnswerAfterKill = Clock::now().time_since_epoch().count();
    } else {
      std::this_thread::sleep_for(20ms);
    }
  }
}

// A primary with two replicas: a score is acknowledged once a replica holds it, so after the primary is lost the
// promoted replica has every acknowledged score, and the other replica, made to follow it, acknowledges new ones.
// Starts the primary and its replicas with settings for a quick failover and waits until every replica is in sync.
// Any of them may become the primary: none waits for more replicas before it sends its data to one, and each
// refuses writes at once while it has no replica (instead of every write waiting for WAIT to time out).
bool StartGroup(RedisProcess& primary, std::span<RedisProcess> replicas) {
  const std::vector<std::string> settings = {"--repl-diskless-sync-delay", "0", "--min-replicas-to-write", "1",
                                             "--min-replicas-max-lag", "10"};
  if (!primary.Start(settings)) return false;
  for (RedisProcess& replica : replicas) {
    std::vector<std::string> replicaSettings = settings;
    replicaSettings.insert(replicaSettings.end(), {"--replicaof", "127.0.0.1", std::to_string(primary.port())});
    if (!replica.Start(replicaSettings)) return false;
  }
  const int count = static_cast<int>(replicas.size());
  for (int attempt = 0; attempt < 200 && !ReplicasLinked(primary.port(), count); ++attempt)
    std::this_thread::sleep_for(50ms);
  return ReplicasLinked(primary.port(), count);
}

// A primary with two replicas: a score is acknowledged once a replica holds it, so after the primary is lost the
// promoted replica has every acknowledged score, and the other replica, made to follow it, acknowledges new ones.
TEST(RedisFailover, AKilledPrimaryLosesNoAcknowledgedScoreAndTheServiceAnswersAgainWithinTenSeconds) {
  RedisProcess primary;
  RedisProcess replicas[2];
  ASSERT_TRUE(StartGroup(primary, replicas)) << "redis-server did not start (is it installed?)";
  SentinelProcess sentinel(primary.port());
  ASSERT_TRUE(sentinel.ready()) << "redis-sentinel did not start (is it installed?)";
  ServerProgram service(SKYLOFT_LEADERBOARD_BIN,
                        {"--redis-sentinels", sentinel.address(), "--redis-primary-name", "skyloft",
                         "--redis-acknowledge-replicas", "1", "--log-requests", "false"});
  ASSERT_TRUE(service.ready());
  const ServiceClient client(service.port());

  std::vector<Submitter> submitters(100);
  for (std::size_t i = 0; i < submitters.size(); ++i) {
    submitters[i].ticket = client.Login("failover-" + std::to_string(i)).value("SessionTicket", "");
    ASSERT_EQ(submitters[i].ticket.size(), 32u) << "login " << i;
  }
  std::atomic<bool> stop{false};
  std::atomic<Clock::rep> killedAt{0};
  std::vector<std::thread> threads;
  for (Submitter& submitter : submitters)
    threads.emplace_back(Submit, service.port(), std::ref(submitter), std::cref(stop), std::cref(killedAt));

  std::this_thread::sleep_for(1500ms);
  primary.Kill();
  const auto killed = Clock::now();
  killedAt = killed.time_since_epoch().count();
  while (Clock::now() - killed < 8s && PrimaryNamedBy(sentinel.port()) == primary.port()) std::this_thread::sleep_for(50ms);
  const auto failedOver = Clock::now();
  const int newPrimary = PrimaryNamedBy(sentinel.port());
  ASSERT_TRUE(newPrimary == replicas[0].port() || newPrimary == replicas[1].port()) << "Sentinel did not fail over";
  const auto allAnswered = [&] {
    for (const Submitter& submitter : submitters)
      if (submitter.firstAnswerAfterKill == 0) return false;
    return true;
  };
  while (Clock::now() - killed < 12s && !allAnswered()) std::this_thread::sleep_for(100ms);
  std::printf("failover: Sentinel named the new primary %.1f s after the kill\n",
              std::chrono::duration<double>(failedOver - killed).count());
  std::this_thread::sleep_for(500ms);
  stop = true;
  for (std::thread& thread : threads) thread.join();

  for (std::size_t i = 0; i < submitters.size(); ++i) {
    SCOPED_TRACE("client " + std::to_string(i));
    const Submitter& submitter = submitters[i];
    EXPECT_EQ(submitter.hung, 0) << "a call took longer than " << kCallLimit.count() << " s";
    ASSERT_NE(submitter.firstAnswerAfterKill, 0) << "never answered after the kill";
    EXPECT_LT(Clock::time_point(Clock::duration(submitter.firstAnswerAfterKill.load())) - killed, 10s);
    const CallReply own = client.Around(submitter.ticket, kBoard9);
    ASSERT_EQ(own.status, 200);
    ASSERT_EQ(own.body["data"]["Leaderboard"].size(), 1u);
    EXPECT_GE(own.body["data"]["Leaderboard"][0]["StatValue"].get<int>(), submitter.acknowledged)
        << "an acknowledged score was lost in the failover";
  }
}

long long ReadOnlyScriptCalls(int port) {
  server::RedisEndpoint endpoint;
  endpoint.port = port;
  const std::string stats = server::RedisConnection::Connect(endpoint)->Run({"INFO", "commandstats"}).text().value_or("");
  const std::size_t at = stats.find("cmdstat_evalsha_ro:calls=");
  return at == std::string::npos ? 0 : std::stoll(stats.substr(at + 25));
}

TEST(RedisFailover, TopListsAreReadFromAReplicaWhenAsked) {
  RedisProcess primary;
  RedisProcess replicas[1];
  ASSERT_TRUE(StartGroup(primary, replicas)) << "redis-server did not start (is it installed?)";
  SentinelProcess sentinel(primary.port());
  ASSERT_TRUE(sentinel.ready()) << "redis-sentinel did not start (is it installed?)";
  // Sentinel learns of the replica from the primary within a second or two.
  ServerProgram service(SKYLOFT_LEADERBOARD_BIN,
                        {"--redis-sentinels", sentinel.address(), "--redis-acknowledge-replicas", "1",
                         "--read-from-replica", "true", "--top-list-cache-ms", "0", "--log-requests", "false"});
  ASSERT_TRUE(service.ready());
  const ServiceClient client(service.port());
  const std::string ticket = client.Login("replica-reader")["SessionTicket"];
  ASSERT_EQ(client.Submit(ticket, kBoard9, 24).status, 200);
  for (int attempt = 0; attempt < 60 && ReadOnlyScriptCalls(replicas[0].port()) == 0; ++attempt) {
    const Json::Value rows = client.Top(ticket, kBoard9).body["data"]["Leaderboard"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["StatValue"], 24) << "acknowledged writes are on the replica: it reads them";
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_GT(ReadOnlyScriptCalls(replicas[0].port()), 0) << "no top list was read from the replica";
}

}  // namespace
}  // namespace sky::servicetest

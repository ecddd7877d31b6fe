/*
 * Kills Redis under a running service and starts it again, checking three phases with the same two
 * tickets: normal answers, 503 while the store is gone, and the old standings once it is back. The
 * top list is dumped to a string before the kill and compared after the restart, so a changed
 * score, name or position fails the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/server/support/LeaderboardTestService.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

TEST(RedisOutage, TheServiceAnswers503MeanwhileThenRecoversWithEveryAcceptedScore) {
  LeaderboardTestService service;
  ASSERT_TRUE(service.ready()) << "redis-server did not start (is it installed?)";
  const ServiceClient client(service.port());
  const std::string alice = client.Login("alice-device")["SessionTicket"];
  const std::string bob = client.Login("bob-device")["SessionTicket"];
  ASSERT_EQ(client.Submit(alice, kBoard9, 40).status, 200);
  ASSERT_EQ(client.Submit(bob, kBoard9, 12).status, 200);
  ASSERT_EQ(client.Rename(bob, "Bobby").status, 200);
  const std::string before = Json::DumpCompact(client.Top(alice, kBoard9).body["data"]);

  service.redis().Kill();
  // Top lists read a moment ago may be answered from the service's cache: let it lapse.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The braces make the calls in order, all while Redis is down; the loop below only inspects the
  // stored replies.
  const CallReply calls[] = {client.Submit(alice, kBoard9, 80), client.Top(alice, kBoard9),
                             client.Call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"carol","CreateAccount":true})"),
                             client.Rename(bob, "Robert")};
  for (const CallReply& reply : calls) {
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.body.value("error", ""), "ServiceUnavailable");
  }
  EXPECT_EQ(client.Call("GetLeaderboard", "{broken").status, 400) << "bad input is still refused without the store";

  ASSERT_TRUE(service.redis().Start());
  // Equality also shows that the calls answered 503 left no trace: Alice still has 40, not 80, and
  // Bob is still "Bobby", not "Robert".
  EXPECT_EQ(Json::DumpCompact(client.Top(alice, kBoard9).body["data"]), before)
      << "every score accepted before the kill is still there, and the old tickets still work";
  // Bob's 48 passes Alice's 40, so the two rows must change places.
  EXPECT_EQ(client.Submit(bob, kBoard9, 48).status, 200);
  const Json::Value rows = client.Top(alice, kBoard9).body["data"]["Leaderboard"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["DisplayName"], "Bobby");
  EXPECT_EQ(rows[0]["StatValue"], 48);
  EXPECT_EQ(rows[1]["StatValue"], 40);
}

}  // namespace
}  // namespace sky::servicetest

/*
 * Exercises the normal calls of a leaderboard service from end to end: logging in, submitting
 * values, reading the top rows or those around a player, and renaming. Each test creates its
 * players by logging in with device names and passes the returned tickets to later calls. Most
 * checks go through the service's replies, but the ticket limit is also checked by counting keys
 * directly in its Redis. Ranking depends on the order of submissions, so the calls run one after
 * another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "server/RedisConnection.h"
#include "tests/server/support/LeaderboardTestService.h"
#include "tests/server/support/RawHttp.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

class LeaderboardCalls : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service.ready()) << "redis-server did not start (is it installed?)"; }

  struct Player {
    std::string id;
    std::string ticket;
  };
  // A member absent from the login data becomes an empty string, so a failed login surfaces in the
  // caller's later checks.
  Player LogIn(const std::string& device) const {
    const Json::Value data = client.Login(device);
    return {data.value("PlayFabId", ""), data.value("SessionTicket", "")};
  }
  // Keeps the order of the reply, which lets a test compare the ranking as a plain list.
  std::vector<std::string> TopIds(const std::string& ticket, const char* board, int count = 50) const {
    std::vector<std::string> ids;
    const CallReply reply = client.Top(ticket, board, count);
    for (const Json::Value& entry : reply.body["data"]["Leaderboard"])
      ids.push_back(entry["PlayFabId"].get<std::string>());
    return ids;
  }

  LeaderboardTestService service;
  ServiceClient client{service.port()};
};

TEST_F(LeaderboardCalls, LoginTwiceGivesTheSamePlayerWithTwoWorkingTickets) {
  const Json::Value first = client.Login("device-a");
  const Json::Value second = client.Login("device-a");
  EXPECT_TRUE(first["NewlyCreated"].get<bool>());
  EXPECT_FALSE(second["NewlyCreated"].get<bool>());
  EXPECT_EQ(first["PlayFabId"], second["PlayFabId"]);
  EXPECT_NE(first["SessionTicket"], second["SessionTicket"]);
  // Both tickets are tried after the second login, which shows that it did not revoke the first.
  // Pointers avoid copying the JSON values.
  for (const Json::Value* login : {&first, &second}) {
    const CallReply info = client.Call("GetAccountInfo", "{}", (*login)["SessionTicket"].get<std::string>());
    EXPECT_EQ(info.status, 200);
    EXPECT_EQ(info.body["data"]["AccountInfo"]["PlayFabId"], first["PlayFabId"]);
  }
  EXPECT_NE(client.Login("device-b")["PlayFabId"], first["PlayFabId"]);

  // With CreateAccount false an unknown device is reported as missing and not registered.
  const CallReply noCreate =
      client.Call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"device-c","CreateAccount":false})");
  EXPECT_EQ(noCreate.status, 404);
  EXPECT_EQ(noCreate.body["error"], "AccountNotFound");
}

TEST_F(LeaderboardCalls, ManyLoginsOfOneDeviceKeepOnlyItsNewestTickets) {
  RawConnection connection(service.port());
  const std::string login = CallRequest("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"looping","CreateAccount":true})");
  std::vector<std::string> tickets;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(connection.Send(login));
    const auto reply = connection.Read(std::chrono::seconds(5));
    ASSERT_TRUE(reply && reply->status == 200) << "login " << i;
    // Keeps logins 0, 1 and 19990 to 19999, twelve tickets in all. The front is therefore the very
    // first, and index 12 - 8 = 4 is login 19992, the oldest of the newest eight.
    if (i < 2 || i >= 19990) tickets.push_back(Json::Parse(reply->body).value.value()["data"]["SessionTicket"]);
  }
  server::RedisEndpoint endpoint;
  endpoint.port = service.redis().port();
  std::unique_ptr<server::RedisConnection> redis = server::RedisConnection::Connect(endpoint);
  long long ticketKeys = 0;
  std::string cursor = "0";
  // SCAN returns the keys in pages, each with the cursor for the next; a returned cursor of "0"
  // marks the end. A page may be empty before that, so the loop tests the cursor and not the page
  // size. A reply without cursor text also ends it.
  do {
    const server::RedisReply page = redis->Run({"SCAN", cursor, "MATCH", "skyloft:ticket:*", "COUNT", "1000"});
    cursor = page.element(0).text().value_or("0");
    ticketKeys += static_cast<long long>(page.element(1).size());
  } while (cursor != "0");
  EXPECT_LE(ticketKeys, 8) << "each login added a ticket that lives for a month";
  EXPECT_EQ(client.Call("GetAccountInfo", "{}", tickets.front()).status, 401) << "the oldest ticket was revoked";
  EXPECT_EQ(client.Call("GetAccountInfo", "{}", tickets.back()).status, 200);
  EXPECT_EQ(client.Call("GetAccountInfo", "{}", tickets[tickets.size() - 8]).status, 200) << "the newest eight work";
}

TEST_F(LeaderboardCalls, TheHighestValueIsKeptPerStatistic) {
  const Player player = LogIn("climber");
  // Lower and repeated values are answered with 200 as well; they just leave the stored 40 in
  // place.
  for (long long value : {8, 40, 12, 0, 40}) EXPECT_EQ(client.Submit(player.ticket, kBoard9, value).status, 200);
  EXPECT_EQ(client.Submit(player.ticket, kBoard7, 16).status, 200);

  const Json::Value nine = client.Top(player.ticket, kBoard9).body["data"]["Leaderboard"];
  ASSERT_EQ(nine.size(), 1u);
  EXPECT_EQ(nine[0]["StatValue"], 40);
  EXPECT_EQ(nine[0]["Position"], 0);
  const Json::Value seven = client.Around(player.ticket, kBoard7).body["data"]["Leaderboard"];
  ASSERT_EQ(seven.size(), 1u);
  EXPECT_EQ(seven[0]["StatValue"], 16);
  EXPECT_EQ(seven[0]["PlayFabId"], player.id);
}

TEST_F(LeaderboardCalls, TopFiftyAndAroundPlayerRankByValueThenFirstArrival) {
  // Sixty players; each pair shares a value, the first of a pair submitting first.
  std::vector<Player> players;
  for (int i = 0; i < 60; ++i) {
    players.push_back(LogIn("rank-" + std::to_string(i)));
    // Integer division gives both players of a pair the same value: players 58 and 59 each submit
    // 4 * 29 = 116, the highest.
    ASSERT_EQ(client.Submit(players.back().ticket, kBoard9, 4 * (i / 2)).status, 200);
  }
  // The second of each pair submits its value again, and the first of each pair as well: nobody moves.
  for (int i = 0; i < 60; ++i) client.Submit(players[i].ticket, kBoard9, 4 * (i / 2));

  std::vector<std::string> expected;  // highest value first; within a pair, the first arrival first
  for (int pair = 29; pair >= 0; --pair) {
    expected.push_back(players[2 * pair].id);
    expected.push_back(players[2 * pair + 1].id);
  }
  // Sixty ids become fifty, which leaves pairs 29 down to 5 and drops players 0 to 9.
  expected.resize(50);
  const std::string& anyTicket = players[0].ticket;
  EXPECT_EQ(TopIds(anyTicket, kBoard9), expected);
  EXPECT_EQ(TopIds(anyTicket, kBoard9), expected) << "the order holds from one query to the next";

  const Json::Value top = client.Top(anyTicket, kBoard9).body["data"]["Leaderboard"];
  ASSERT_EQ(top.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(top[i]["Position"], i);
  EXPECT_EQ(top[0]["StatValue"], 116);

  // Rows below the first fifty come with their true position.
  const struct {
    // The position is 2 * (29 - player / 2), plus 1 for the second of a pair. Player 9 is the
    // second of pair 4, so 2 * 25 + 1 = 51, just outside the top fifty.
    int player;
    int position;
  } around[] = {{0, 58}, {1, 59}, {59, 1}, {58, 0}, {10, 48}, {9, 51}};
  for (const auto& row : around) {
    SCOPED_TRACE("player " + std::to_string(row.player));
    const Json::Value own = client.Around(players[row.player].ticket, kBoard9).body["data"]["Leaderboard"];
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["PlayFabId"], players[row.player].id);
    EXPECT_EQ(own[0]["Position"], row.position);
    EXPECT_EQ(own[0]["StatValue"], 4 * (row.player / 2));
  }
  // Player 20 stands at position 38, so five rows centred there run from 36 to 40 and index 2 is
  // the player's own.
  const Json::Value window = client.Around(players[20].ticket, kBoard9, 5).body["data"]["Leaderboard"];
  ASSERT_EQ(window.size(), 5u);
  EXPECT_EQ(window[2]["PlayFabId"], players[20].id) << "the player's row is in the middle";

  // A player without a value gets an empty list, not a row with zero.
  EXPECT_TRUE(client.Around(LogIn("never-played").ticket, kBoard9).body["data"]["Leaderboard"].empty());
}

TEST_F(LeaderboardCalls, ADisplayNameChangeShowsInTheRows) {
  const Player named = LogIn("named");
  const Player anonymous = LogIn("anonymous");
  client.Submit(named.ticket, kBoard9, 8);
  client.Submit(anonymous.ticket, kBoard9, 4);

  // Returns the whole first row from a new query on each call, so later checks see the current
  // state. The value 8 against 4 keeps the named player first.
  const auto firstRowName = [&] {
    return client.Top(anonymous.ticket, kBoard9).body["data"]["Leaderboard"][0];
  };
  EXPECT_FALSE(firstRowName().contains("DisplayName")) << "no name chosen yet";

  // The separators and the final three-byte character are stripped, and the reply carries the
  // cleaned name that was stored.
  const CallReply renamed = client.Rename(named.ticket, "Sky|line&\xE2\x80\xAE");
  EXPECT_EQ(renamed.status, 200);
  EXPECT_EQ(renamed.body["data"]["DisplayName"], "Skyline");
  EXPECT_EQ(firstRowName()["DisplayName"], "Skyline");
  EXPECT_EQ(firstRowName()["Profile"]["DisplayName"], "Skyline");
  EXPECT_EQ(firstRowName()["Profile"]["PlayerId"], named.id);

  // No value is submitted after this rename, so the row must pick up the new name by itself.
  client.Rename(named.ticket, "Summit");
  EXPECT_EQ(firstRowName()["DisplayName"], "Summit");
  const Json::Value second = client.Top(anonymous.ticket, kBoard9).body["data"]["Leaderboard"][1];
  EXPECT_FALSE(second.contains("DisplayName")) << "the other player's row is untouched";
}

}  // namespace
}  // namespace sky::servicetest

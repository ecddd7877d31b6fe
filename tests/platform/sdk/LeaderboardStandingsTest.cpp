/*
 * Checks the leaderboard store through its public calls: accounts are made per device, named,
 * given statistic values, then read back as ranked rows or as saved text. The fixture holds the
 * store by value and gtest builds a new fixture for each test, so no accounts carry over. Login
 * hands out the id that the other calls work with, so a player is logged in before a name or a
 * value is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/LeaderboardStandings.h"

namespace sky::leaderboard {
namespace {

constexpr const char* kRatingStatistic = "Rating Games Maximum";

class LeaderboardStandingsTest : public ::testing::Test {
 protected:
  // Returns a copy of the id, so a test holds no pointer into the store while later logins add
  // accounts. Login's result is dereferenced at once, which relies on creation being asked for. An
  // empty name skips SetDisplayName, which would refuse it, and leaves the account unnamed.
  std::string Player(const std::string& device, const std::string& name = "") {
    bool created = false;
    const std::string id = standings.Login(device, true, created)->PlayFabId;
    if (!name.empty()) standings.SetDisplayName(id, name);
    return id;
  }
  // Flattens each row to name@position=value, so one vector comparison checks order, position and
  // value together. Positions count from zero: Bob leading with 12 becomes "Bob@0=12".
  std::vector<std::string> Names(const std::vector<PlayerLeaderboardEntry>& rows) const {
    std::vector<std::string> names;
    for (const auto& r : rows) names.push_back(r.DisplayName + "@" + std::to_string(r.Position) + "=" +
                                               std::to_string(r.StatValue));
    return names;
  }
  LeaderboardStandings standings;
};

TEST_F(LeaderboardStandingsTest, AnAccountPerDeviceMadeOnlyWhenAskedFor) {
  bool created = false;
  EXPECT_EQ(standings.Login("phone", false, created), nullptr);
  const auto* made = standings.Login("phone", true, created);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(created);
  const std::string id = made->PlayFabId;
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(standings.Login("phone", true, created)->PlayFabId, id);
  // The flag was true after the first login, so false here shows that Login also writes it when it
  // finds an existing account.
  EXPECT_FALSE(created);
  EXPECT_NE(standings.Login("tablet", true, created)->PlayFabId, id);
}

TEST_F(LeaderboardStandingsTest, EachPlayerKeepsTheHighestValueAndEqualValuesRankByWhoReachedThemFirst) {
  const std::string a = Player("a", "Ann"), b = Player("b", "Bob"), c = Player("c", "Cid");
  // Ann reaches 8 before Cid does, and that alone puts her ahead of him; Bob's 12 leads although
  // he reports after her.
  standings.UpdateStatistic(a, kRatingStatistic, 8);
  standings.UpdateStatistic(b, kRatingStatistic, 12);
  standings.UpdateStatistic(c, kRatingStatistic, 8);
  standings.UpdateStatistic(b, kRatingStatistic, 4);  // lower: kept at 12
  standings.UpdateStatistic(a, kRatingStatistic, 8);  // equal: Ann keeps her earlier stamp
  EXPECT_EQ(Names(standings.Top(kRatingStatistic, 0, 10)), (std::vector<std::string>{"Bob@0=12", "Ann@1=8", "Cid@2=8"}));
  // Start 1 and count 1 give the second row only, and its position stays the rank on the whole
  // board, not the index within the page.
  EXPECT_EQ(Names(standings.Top(kRatingStatistic, 1, 1)), (std::vector<std::string>{"Ann@1=8"}));
  EXPECT_TRUE(standings.Top("Rating Games Maximum 7x7", 0, 10).empty()) << "statistics are kept apart";
}

TEST_F(LeaderboardStandingsTest, AroundThePlayerCentresTheOwnRowWithinTheBoard) {
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    ids.push_back(Player("d" + std::to_string(i), "P" + std::to_string(i)));
    // The values fall from 100 to 95 as i grows, so a player's position equals its index: P3
    // stands at position 3 with 97.
    standings.UpdateStatistic(ids.back(), kRatingStatistic, 100 - i);
  }
  EXPECT_EQ(Names(standings.Around(ids[3], kRatingStatistic, 1)), (std::vector<std::string>{"P3@3=97"}));
  EXPECT_EQ(Names(standings.Around(ids[3], kRatingStatistic, 3)),
            (std::vector<std::string>{"P2@2=98", "P3@3=97", "P4@4=96"}));
  // Three rows centred on position 0 would begin at -1; the window moves to begin at 0 instead,
  // and likewise it stays within the last row below.
  EXPECT_EQ(Names(standings.Around(ids[0], kRatingStatistic, 3)).front(), "P0@0=100") << "clamped at the top";
  EXPECT_EQ(Names(standings.Around(ids[5], kRatingStatistic, 3)).back(), "P5@5=95") << "clamped at the bottom";
  // Asking for more rows than exist gives the whole board of six.
  EXPECT_EQ(standings.Around(ids[5], kRatingStatistic, 50).size(), 6u);
  EXPECT_TRUE(standings.Around(Player("none"), kRatingStatistic, 1).empty()) << "no value, no row";
}

TEST_F(LeaderboardStandingsTest, DisplayNamesThatANameMayNotHoldAreRefused) {
  const std::string id = Player("a");
  // The literal with \xAE is split before its b because a hex escape swallows every hex digit that
  // follows, and b is one. The byte \xFF can't occur in valid UTF-8.
  for (const char* bad : {"", "a|b", "a&b", "a\nb", "a\xE2\x80\xAE" "b", "a\xFF", "abcdefghijklmnopqrstuvwxyz"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(standings.SetDisplayName(id, bad));
  }
  EXPECT_TRUE(standings.SetDisplayName(id, "Skyler"));
  EXPECT_EQ(standings.Find(id)->DisplayName, "Skyler");
  EXPECT_FALSE(standings.SetDisplayName("no such id", "Skyler"));
}

TEST_F(LeaderboardStandingsTest, TextKeepsEverythingAndDamageIsNamed) {
  // The second account has no name and ties with the first, so the round trip also covers an empty
  // name and two equal values.
  const std::string a = Player("a", "Ann"), b = Player("b");
  standings.UpdateStatistic(a, kRatingStatistic, 8);
  standings.UpdateStatistic(b, kRatingStatistic, 8);
  const Loaded<LeaderboardStandings> back = LeaderboardStandings::FromText(standings.ToText(), "f");
  EXPECT_TRUE(back.clean());
  EXPECT_EQ(back.value.ToText(), standings.ToText());
  bool created = false;
  LeaderboardStandings again = back.value;
  EXPECT_NE(again.Login("new", true, created)->PlayFabId, a) << "ids go on from where they were";

  // The value 99999999999 is beyond a 32-bit integer. The 100000 open brackets check that deep
  // nesting ends in a reported problem and not in an exhausted stack.
  const std::pair<const char*, std::string> damaged[] = {
      {"not JSON", "{\"accounts\":["},
      {"not an object", "[1,2]"},
      {"accounts of the wrong kind", R"({"nextId":1,"nextStamp":1,"accounts":{}})"},
      {"an account without an id", R"({"nextId":1,"nextStamp":1,"accounts":[{"deviceId":"x","DisplayName":"","statistics":{}}]})"},
      {"a value out of range",
       R"({"nextId":1,"nextStamp":1,"accounts":[{"PlayFabId":"A","deviceId":"x","DisplayName":"","statistics":{"s":{"value":99999999999,"reachedAt":1}}}]})"},
      {"a name that may not be shown",
       R"({"nextId":1,"nextStamp":1,"accounts":[{"PlayFabId":"A","deviceId":"x","DisplayName":"a|b","statistics":{}}]})"},
      {"deep nesting", std::string(100000, '[')},
  };
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LeaderboardStandings::FromText(text, "f").clean());
  }
}

}  // namespace
}  // namespace sky::leaderboard

/*
 * Checks that the service accepts a height only with a game record that replays to it, and that
 * each player may send only so many records in a burst. PlayRecordedGame produces real records,
 * Submission wraps a height and a record in a request body, and the service replays them through
 * the fixture's verifier. After each refusal the player's row is read back to show that nothing
 * was stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/RatingRules.h"
#include "server/ScoreVerifier.h"
#include "tests/server/support/LeaderboardTestService.h"
#include "tests/server/support/RecordedGame.h"
#include "tests/server/support/ServiceClient.h"

namespace sky::servicetest {
namespace {

// An empty record leaves the GameRecord field out altogether, so the service sees a missing
// record, not an empty one.
std::string Submission(long long value, const std::string& record, const std::string& statistic = kBoard9) {
  Json::Value entry = {{"StatisticName", statistic}, {"Value", value}};
  if (!record.empty()) entry["GameRecord"] = record;
  return Json::DumpCompact(Json::Value{{"Statistics", Json::Value::array({entry})}});
}

// If the rules cannot be loaded this throws while the fixture is being built, so the test fails
// with the loader's message before any service is started.
server::ReplayingVerifier ShippedVerifier() {
  std::string error;
  std::optional<server::RatingRules> rules = server::LoadRatingRules(SKYLOFT_DATA_DIR, error);
  if (!rules) throw std::runtime_error(error);
  return server::ReplayingVerifier(std::move(*rules));
}

// The service requiring a record with every height above 0, replayed by the rules core on the shipped rules.
class VerifiedScores : public ::testing::Test {
 protected:
  // The checks hold only the verifier's address, so the verifier must outlive every service that
  // is given them.
  static server::ScoreChecks Checks(const server::ScoreVerifier& verifier) {
    server::ScoreChecks checks;
    checks.verifier = &verifier;
    checks.requireRecords = true;
    return checks;
  }
  void SetUp() override {
    ASSERT_TRUE(service.ready()) << "redis-server did not start (is it installed?)";
    ticket = client.Login("verified-device")["SessionTicket"];
  }
  // Returns -1 when the player has no row, which keeps that case apart from a stored height of 0.
  int OwnHeight() const {
    const Json::Value rows = client.Around(ticket, kBoard9).body["data"]["Leaderboard"];
    return rows.empty() ? -1 : rows[0]["StatValue"].get<int>();
  }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse: the service needs the verifier, and the client needs the service's port.
  const server::ReplayingVerifier verifier = ShippedVerifier();
  LeaderboardTestService service{LeaderboardTestService::Quiet(), Checks(verifier)};
  ServiceClient client{service.port()};
  std::string ticket;
};

TEST_F(VerifiedScores, AHeightIsKeptOnlyWhenItsRecordReplaysToIt) {
  // A game of two floors, and the first floor of the same game: the core's player loses most games early.
  std::uint64_t seed = 1;
  // One floor is worth 4, so a game of two floors has height 8. The search stops with seed still
  // at the value that produced this game, and the shorter game below reuses it to get the same
  // first floor.
  RecordedGame game = PlayRecordedGame("RatingGame", seed, 2);
  while (game.height < 8 && seed < 200) game = PlayRecordedGame("RatingGame", ++seed, 2);
  ASSERT_EQ(game.height, 8) << "no seed gave the core's player two floors";
  const RecordedGame shorter = PlayRecordedGame("RatingGame", seed, 1);
  ASSERT_EQ(shorter.height, 4);
  const RecordedGame small = PlayRecordedGame("RatingGame7x7", 99, 1);
  std::string forged = game.record;
  // The searched text is 9 characters long, so the replacement starts at the first move. Its three
  // characters give way to the move "0aa" written twice.
  forged.replace(forged.find("\"moves\":\"") + 9, 3, "0aa0aa");  // the same figure twice on one cell

  // This also puts a row with height 0 on the board, so OwnHeight() is 0, not -1, after each
  // refusal below.
  ASSERT_EQ(client.Call("UpdatePlayerStatistics", Submission(0, ""), ticket).status, 200) << "a new game's 0 needs none";
  // A mismatch is a record that replays, but to another height: 8 against the claimed 400000, or 4
  // against 8. An invalid record cannot be replayed for this board at all. The last one, 71680
  // characters long, is refused for its size.
  const struct {
    const char* name;
    std::string body;
    int status;
    const char* error;
  } refused[] = {
      {"a height without its record", Submission(game.height, ""), 400, "GameRecordRequired"},
      {"a made-up height with a real record", Submission(400000, game.record), 400, "GameRecordMismatch"},
      {"a record of a lower height", Submission(game.height, shorter.record), 400, "GameRecordMismatch"},
      {"a forged record", Submission(game.height, forged), 400, "InvalidGameRecord"},
      {"a record of the other board", Submission(small.height, small.record), 400, "InvalidGameRecord"},
      {"a record that is not one", Submission(game.height, "{\"scene\":\"RatingGame\"}"), 400, "InvalidGameRecord"},
      {"a record past the size cap", Submission(game.height, std::string(70 * 1024, 'x')), 413, "RequestTooLarge"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const CallReply reply = client.Call("UpdatePlayerStatistics", c.body, ticket);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body.value("error", ""), c.error) << reply.body.value("errorMessage", "");
    EXPECT_EQ(OwnHeight(), 0) << "a refused height reached the board";
  }
  // The record refused with 400000 is accepted with its own height.
  const CallReply accepted = client.Call("UpdatePlayerStatistics", Submission(game.height, game.record), ticket);
  EXPECT_EQ(accepted.status, 200) << accepted.body.dump();
  EXPECT_EQ(OwnHeight(), game.height);
}

TEST_F(VerifiedScores, ABurstOfRecordsPastTheLimitIsRefusedWith429) {
  const RecordedGame game = PlayRecordedGame("RatingGame", 777, 1);
  int accepted = 0;
  int limited = 0;
  for (int i = 0; i < 15; ++i) {
    const int status = client.Call("UpdatePlayerStatistics", Submission(game.height, game.record), ticket).status;
    // Each comparison adds 1 or 0. Any status other than 200 or 429 would bring the two counts
    // below 15 together and fail an expectation.
    accepted += status == 200;
    limited += status == 429;
  }
  EXPECT_EQ(accepted, 10) << "the burst allowance";
  EXPECT_EQ(limited, 5);
  const std::string other = client.Login("another-device")["SessionTicket"];
  EXPECT_EQ(client.Call("UpdatePlayerStatistics", Submission(game.height, game.record), other).status, 200)
      << "another player from the same address still has its own allowance";
}

}  // namespace
}  // namespace sky::servicetest

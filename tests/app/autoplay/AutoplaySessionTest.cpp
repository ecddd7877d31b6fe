#include "app/autoplay/AutoplaySession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/ReplayCommand.h"
#include "platform/headless/HeadlessRunner.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

class AutoplaySessionTest : public testutil::InProcessGameTest {
 protected:
  int Play(int games, const std::string& scene, bool powerUps = false) {
    // The seed has to be in options_ before GameApp is constructed from them.
    options_.seed = 7;
    GameApp app(options_);
    HeadlessRunner headless(app.engine(), {options_.width, options_.height});
    // The session is declared last because it works on the app and the runner: locals are
    // destroyed in reverse order, so it goes first and the app last.
    AutoplaySession session(app, headless, out_, err_);
    return session.Run({games, scene, powerUps});
  }
  std::vector<nlohmann::json> Games() const {
    std::vector<nlohmann::json> games;
    std::istringstream lines(out_.str());
    // parse throws on a line that is not JSON, even a blank one, so this also proves that nothing
    // but reports is written to out_.
    for (std::string line; std::getline(lines, line);) games.push_back(nlohmann::json::parse(line));
    return games;
  }
};

// Two whole games: the first played to its end, through the game-over panel and its restart, into the second.
TEST_F(AutoplaySessionTest, PlaysGamesToTheirEndAndReportsEachOnItsOwnLine) {
  for (const char* scene : {"RatingGame7x7", "RatingGame"}) {
    SCOPED_TRACE(scene);
    // Both scenes write to the same streams; without clearing them the second pass would read 2 +
    // 2 = 4 reports.
    out_.str("");
    err_.str("");
    const int code = Play(2, scene);
    const std::vector<nlohmann::json> games = Games();
    ASSERT_EQ(games.size(), 2u) << err_.str();
    long long violations = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
      const nlohmann::json& g = games[i];
      EXPECT_EQ(g["game"], i + 1);
      EXPECT_GT(g["moves"].get<int>(), 3) << g.dump();
      EXPECT_GE(g["coins"].get<long long>(), g["moves"].get<long long>()) << "at least one cube a move";
      EXPECT_GT(g["frames"].get<long>(), g["moves"].get<long>()) << "every move takes frames";
      EXPECT_GE(g["floors"].get<int>(), 0);
      EXPECT_TRUE(g["faults"].is_array());
      violations += g["violations"].get<long long>();
    }
    EXPECT_EQ(code, violations > 0 ? 1 : 0) << "the exit code tells whether any rule was broken";
    EXPECT_NE(err_.str().find("games/s"), std::string::npos) << err_.str();
  }
}

// With the power-ups a lost board is saved while uses last: every game spends a fresh player's ten axe picks and five
// replacements, and no rule breaks on the way.
TEST_F(AutoplaySessionTest, WithThePowerUpsEveryGameSpendsAFreshPlayersUsesAndBreaksNoRule) {
  const int code = Play(2, "RatingGame", true);
  const std::vector<nlohmann::json> games = Games();
  ASSERT_EQ(games.size(), 2u) << err_.str();
  for (const nlohmann::json& g : games) {
    EXPECT_EQ(g["axePicks"], 10) << g.dump();
    EXPECT_EQ(g["replacements"], 5) << g.dump();
    EXPECT_EQ(g["violations"], 0) << g.dump();
    EXPECT_FALSE(g["stuck"].get<bool>()) << g.dump();
  }
  EXPECT_EQ(code, 0);
}

// A rating game is a function of its seed and its moves: every game's record, replayed on the rules core, reaches
// the game's floors and coins, and the record the last lost game wrote beside its save replays through --replay.
TEST_F(AutoplaySessionTest, EveryGamesRecordReplaysOnTheCoreToTheGamesResult) {
  for (const char* scene : {"RatingGame7x7", "RatingGame"}) {
    SCOPED_TRACE(scene);
    out_.str("");
    err_.str("");
    EXPECT_EQ(Play(12, scene), 0) << err_.str();
    const std::vector<nlohmann::json> games = Games();
    ASSERT_EQ(games.size(), 12u) << err_.str();
    for (const nlohmann::json& g : games) {
      EXPECT_TRUE(g["replayAgrees"].get<bool>()) << g.dump();
      EXPECT_EQ(g["violations"], 0) << g.dump();
    }
    std::ostringstream replayed, problems;
    ASSERT_EQ(RunReplay((folder_ / (std::string(scene) + ".replay")).string(), replayed, problems), 0)
        << problems.str() << replayed.str();
    const nlohmann::json outcome = nlohmann::json::parse(replayed.str());
    EXPECT_EQ(outcome["floors"], games.back()["floors"]) << outcome.dump();
    EXPECT_EQ(outcome["coins"], games.back()["coins"]) << outcome.dump();
    EXPECT_EQ(outcome["height"], games.back()["floors"].get<int>() * 4);
    EXPECT_TRUE(outcome["lost"].get<bool>());
  }
}

TEST_F(AutoplaySessionTest, SceneWithoutABoardCannotBePlayed) {
  EXPECT_EQ(Play(1, "Start"), 2);
  EXPECT_NE(err_.str().find("has no board"), std::string::npos) << err_.str();
  // A refused scene leaves no report line, and its code 2 stays apart from the 1 that stands for a
  // broken rule.
  EXPECT_TRUE(out_.str().empty());
}

}  // namespace
}  // namespace sky

/*
 * Tests the leaderboard components when there is no service behind them: a call is written to the
 * log instead of being sent. Results therefore show in two places, the stored best under the key
 * of the board size and the log text naming the statistic and the value. The tests store a best
 * first, since the board reads it on creation, and clear the log just before the step they check.
 */
#include <gtest/gtest.h>

#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Log.h"
#include "services/LeaderBoardController.h"
#include "services/LeaderboardPlayFab.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {

using DLC = Data_LoaderController;

class LeaderboardTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    DLC::Init();
  }
  LeaderboardPlayFab& MakeBoard(bool is7X7) {
    // The size is set in the callback of Make, so that it is known when the board picks the key to
    // read its best from.
    return Make<LeaderboardPlayFab>([&](LeaderboardPlayFab& b) { b.is7X7 = is7X7; });
  }
};

TEST_F(LeaderboardTest, OnlyAHigherHeightBecomesTheStoredBestOfItsBoardSize) {
  struct Case {
    bool is7X7;
    const char* key;
    const char* statistic;
  };
  for (const Case& test : {Case{false, Keys::MaxRecords, "Rating Games Maximum"},
                           Case{true, Keys::MaxRecords7X7, "Rating Games Maximum 7x7"}}) {
    SCOPED_TRACE(test.key);
    DLC::SetInt(test.key, 40);
    LeaderboardPlayFab& board = MakeBoard(test.is7X7);
    EXPECT_EQ(board.MaxRecords, 40) << "read at creation, before any submission of the scene start";
    Debug::sink().Clear();
    // 8 is below the stored 40, so the store keeps 40, yet the submission is still logged with 8:
    // the local best does not filter what is submitted.
    board.SubmitScore(8);
    EXPECT_EQ(DLC::GetInt(test.key), 40);
    EXPECT_TRUE(Debug::sink().Contains(
        std::string("Leaderboard call not sent (no leaderboard service): UpdatePlayerStatistics \"") + test.statistic +
        "\" = 8"));
    // 44 beats 40 and has to reach both the store and the board's own MaxRecords.
    board.SubmitScore(44);
    EXPECT_EQ(DLC::GetInt(test.key), 44);
    EXPECT_EQ(board.MaxRecords, 44);
  }
  EXPECT_EQ(DLC::GetInt(Keys::MaxRecords), 44) << "the other size's best is left alone";
}

TEST_F(LeaderboardTest, GameOverSubmitsTheBestAgainAndShowsTheBoard) {
  DLC::SetInt(Keys::MaxRecords, 12);
  LeaderboardPlayFab& board = MakeBoard(false);
  Debug::sink().Clear();
  // Takes no score: the value submitted is the stored best, 12, which the submission must leave as
  // it is.
  board.GameOver();
  EXPECT_TRUE(board.isGameOver);
  EXPECT_EQ(DLC::GetInt(Keys::MaxRecords), 12);
  EXPECT_TRUE(Debug::sink().Contains(
      "Leaderboard call not sent (no leaderboard service): UpdatePlayerStatistics \"Rating Games Maximum\" = 12"));
  EXPECT_TRUE(Debug::sink().Contains(
      "Leaderboard call not sent (no leaderboard service): show the leaderboard \"Rating Games Maximum\""));
}

TEST_F(LeaderboardTest, LandmarkScoresAreLoggedWithTheirLeaderboard) {
  LeaderBoardController& controller = Make<LeaderBoardController>();
  Debug::sink().Clear();
  controller.SetLeaderBoard(36, "CgkI_tower");
  // A time score is passed as a 64-bit value and has to appear in the log in full, like the int
  // above.
  controller.SetLeaderBoard(std::int64_t{205417}, "CgkI_time");
  controller.OpenLeaderBoard("CgkI_tower");
  EXPECT_TRUE(Debug::sink().Contains("Leaderboard call not sent (no leaderboard service): SetLeaderBoard 36 \"CgkI_tower\""));
  EXPECT_TRUE(
      Debug::sink().Contains("Leaderboard call not sent (no leaderboard service): SetLeaderBoard 205417 \"CgkI_time\""));
  EXPECT_TRUE(Debug::sink().Contains("Leaderboard call not sent (no leaderboard service): OpenLeaderBoard \"CgkI_tower\""));
}

}  // namespace
}  // namespace sky

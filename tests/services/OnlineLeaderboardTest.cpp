#include <gtest/gtest.h>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/sdk/LeaderboardStandIn.h"
#include "platform/sdk/PlayGamesStandIn.h"
#include "platform/core/GameObject.h"
#include "services/NicknamePanel.h"
#include "services/LeaderBoardController.h"
#include "services/LeaderBoardItem.h"
#include "services/OnlineLeaderboard.h"
#include "services/LeaderboardLogin.h"
#include "services/GamesServiceManager.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {


class LeaderboardTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GameStore::Init();
  }
  leaderboard::LeaderboardStandIn& Service() { return *leaderboard::LeaderboardClient::Current().standIn(); }
  // Logged in, as the scene's login does before anything submits.
  OnlineLeaderboard& MakeBoard(bool is7X7) {
    Make<LeaderboardLogin>();
    return Make<OnlineLeaderboard>([&](OnlineLeaderboard& b) {
      b.is7X7 = is7X7;
      // A submission at start would put the stored best at the service and hide the value that a
      // test submits itself.
      b.isMenu = true;  // no submission of its own at start
    });
  }
  // Looks up the account logged in at the moment. -1 stands for no account or no value yet, which
  // keeps both apart from a submitted 0.
  int ServiceValue(const char* statistic) {
    const auto* account = Service().standings().Find(Service().loggedInId());
    if (!account) return -1;
    auto it = account->statistics.find(statistic);
    return it == account->statistics.end() ? -1 : it->second.value;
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
    GameStore::SetInt(test.key, 40);
    OnlineLeaderboard& board = MakeBoard(test.is7X7);
    EXPECT_EQ(board.MaxRecords, 40) << "read at creation, before any submission of the scene start";
    // Lets the new components run a frame before the first submission, whose value is looked up
    // under the logged-in account.
    RunFrames(1);
    board.SubmitScore(8);
    EXPECT_EQ(GameStore::GetInt(test.key), 40);
    EXPECT_EQ(ServiceValue(test.statistic), 8) << "the service hears every height";
    board.SubmitScore(44);
    EXPECT_EQ(GameStore::GetInt(test.key), 44);
    EXPECT_EQ(board.MaxRecords, 44);
    // After 8 and 44 a lower 12 follows, which shows that the service keeps the maximum and not
    // the last value.
    board.SubmitScore(12);
    EXPECT_EQ(ServiceValue(test.statistic), 44) << "the service keeps the player's highest value";
  }
  EXPECT_EQ(GameStore::GetInt(Keys::MaxRecords), 44) << "the other size's best is left alone";
}

TEST_F(LeaderboardTest, GameOverSubmitsTheBestAgainAndShowsTheBoard) {
  GameStore::SetInt(Keys::MaxRecords, 12);
  OnlineLeaderboard& board = MakeBoard(false);
  board.LeaderBoardPanel = NewObject("LeaderBoardPanel");
  // Hidden first, so that the active panel below can only come from GameOver().
  board.LeaderBoardPanel->SetActive(false);
  RunFrames(1);
  board.GameOver();
  EXPECT_TRUE(board.isGameOver);
  EXPECT_TRUE(board.LeaderBoardPanel->activeSelf());
  EXPECT_EQ(GameStore::GetInt(Keys::MaxRecords), 12);
  EXPECT_EQ(ServiceValue("Rating Games Maximum"), 12);
  // The value above is at the service at once; the line that confirms it is given a few frames to
  // appear.
  RunFrames(3);
  EXPECT_TRUE(Debug::sink().Contains(OnlineLeaderboard::kSubmitted));
}

TEST_F(LeaderboardTest, LandmarkScoresGoToTheGamesServiceAndItsScreensOpen) {
  Make<GamesServiceManager>();
  LeaderBoardController& controller = Make<LeaderBoardController>();
  RunFrames(2);
  playgames::PlayGamesStandIn& games = playgames::PlayGamesStandIn::Current();
  // The score checks below mean nothing without a sign-in, so the test stops here if it failed.
  ASSERT_TRUE(games.IsAuthenticated());
  controller.SetLeaderBoard(36, "CgkI_tower");
  // Lower than the 36 before it, and so must not replace it.
  controller.SetLeaderBoard(24, "CgkI_tower");
  controller.SetLeaderBoard(std::int64_t{205417}, "CgkI_time");
  EXPECT_EQ(games.BestScore("CgkI_tower"), 36) << "the highest report stays";
  EXPECT_EQ(games.BestScore("CgkI_time"), 205417);
  controller.OpenLeaderBoard("CgkI_tower");
  EXPECT_EQ(games.shownLeaderboard(), "CgkI_tower");
  for (const char* all : {"", " "}) {
    controller.OpenLeaderBoard(all);
    EXPECT_EQ(games.shownLeaderboard(), "") << "\"" << all << "\" opens every leaderboard";
  }
}

// Every failed call writes its fixed lines once; nothing is asked again.
TEST_F(LeaderboardTest, FailedCallsWriteTheirFixedLinesAndAreNotRetried) {
  // Set before the board is made, because MakeBoard() logs in and that call has to fail as well.
  Service().SetCallsFail(true);
  OnlineLeaderboard& board = MakeBoard(false);
  NicknamePanel& nickname = Make<NicknamePanel>();
  RunFrames(2);
  // Compares whole lines. The longer failure message ends with the same words as the short debug
  // line, and a search for a part would count it twice.
  const auto count = [](const std::string& line) {
    int n = 0;
    for (const LogEntry& e : Debug::sink().entries()) n += e.text == line ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(LeaderboardLogin::kFailure), 1);
  EXPECT_EQ(count("Here's some debug information:"), 1);
  // Removes the login's debug line, so that the one counted below can only be the nickname's.
  Debug::sink().Clear();
  board.RequestLeaderboard();
  nickname.EnterText("Skyler");
  nickname.Submit();
  RunFrames(5);
  EXPECT_EQ(count("Something went wrong with your API call. Here's some debug information:"), 1);
  EXPECT_EQ(count("Here's some debug information:"), 1) << "the nickname's failure";
  // An empty queue after five frames shows that no retry is waiting for its reply.
  EXPECT_EQ(Service().pendingReplies(), 0u) << "no call is asked again";
  EXPECT_EQ(GameStore::GetString(Keys::NickName), "Skyler") << "the nickname is kept even though the service refused it";
}

TEST_F(LeaderboardTest, AMenuEntryIsListedOnlyOnceItsBuildingHasBeenOpened) {
  // Only building 2, level 1 is marked as opened. Building 3 has no stored value, and its entry
  // has to hide itself.
  GameStore::SetBool(Keys::OpenBuildId(2, 1), true);
  LeaderBoardItem& opened = Make<LeaderBoardItem>([](LeaderBoardItem& item) {
    item.idBuild = 2;
    item.idLevel = 1;
  });
  LeaderBoardItem& closed = Make<LeaderBoardItem>([](LeaderBoardItem& item) {
    item.idBuild = 3;
    item.idLevel = 1;
  });
  // The entries get one frame to read their flags and switch themselves off.
  RunFrames(1);
  EXPECT_TRUE(opened.gameObject().activeSelf());
  EXPECT_FALSE(closed.gameObject().activeSelf());
}

}  // namespace
}  // namespace sky

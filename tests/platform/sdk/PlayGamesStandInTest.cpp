#include <gtest/gtest.h>

#include <optional>

#include "platform/sdk/PlayGamesStandIn.h"
#include "platform/ui/Text.h"
#include "services/GamesServiceManager.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky::playgames {
namespace {

class PlayGamesStandInTest : public testutil::StoreTest {
 protected:
  PlayGamesStandIn& Games() { return PlayGamesStandIn::Current(); }
  void SignIn() {
    Games().Authenticate({});
    RunFrames(1);
  }
};

TEST_F(PlayGamesStandInTest, SignInAnswersOnALaterFrameAndReportsAreKeptOnlyWhenSignedIn) {
  std::optional<bool> signedIn, kept;
  Games().Authenticate([&](bool ok) { signedIn = ok; });
  Games().ReportScore(40, "tower", [&](bool ok) { kept = ok; });
  EXPECT_FALSE(signedIn.has_value());
  RunFrames(1);
  EXPECT_EQ(signedIn, true);
  EXPECT_EQ(kept, false) << "reported before the sign-in finished";
  EXPECT_FALSE(Games().BestScore("tower"));
  Games().ReportScore(40, "tower", {});
  // The lower 32 does not replace the 40: the best score is kept, not the latest.
  Games().ReportScore(32, "tower", {});
  EXPECT_EQ(Games().BestScore("tower"), 40);

  FreshEngine();
  EXPECT_EQ(Games().BestScore("tower"), 40) << "kept in the data folder";
  Games().SetSignInFails(true);
  SignIn();
  EXPECT_FALSE(Games().IsAuthenticated());
}

TEST_F(PlayGamesStandInTest, TheRankComesFromTheScoresOfOtherPlayersAndNoScoreGivesNoRecord) {
  SignIn();
  Games().ReportScore(40, "tower", {});
  // 60 and 52 beat the player's 40, which gives rank 3; the equal 40 does not push the player down
  // to 4.
  Games().SetOtherPlayerScores("tower", {60, 40, 52, 12});
  std::optional<PlayerScore> own;
  // Tells a reply without a record from no reply at all, since both leave own empty.
  bool answered = false;
  Games().LoadScores("tower", [&](std::optional<PlayerScore> s) {
    own = s;
    answered = true;
  });
  Games().LoadScores("bridge", [&](std::optional<PlayerScore> s) { EXPECT_FALSE(s); });
  RunFrames(1);
  ASSERT_TRUE(answered);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->rank, 3);
  EXPECT_EQ(own->value, 40);
}

TEST_F(PlayGamesStandInTest, TheRankTextWaitsWithDotsAndAReplyAfterItHasGoneReachesNothing) {
  Make<GamesServiceManager>();
  RunFrames(2);
  Games().ReportScore(40, "tower", {});
  Text& shown = Make<Text>();
  Text& gone = Make<Text>();
  GamesServiceManager::Instance->GetRankPlayer("tower", &shown);
  GamesServiceManager::Instance->GetRankPlayer("tower", &gone);
  Text& unranked = Make<Text>();
  GamesServiceManager::Instance->GetRankPlayer("bridge", &unranked);
  EXPECT_EQ(shown.text, "...");
  // Destroyed between the request and its reply, so the reply finds its target gone and must not
  // touch it.
  Destroy(&gone.gameObject());
  RunFrames(2);
  EXPECT_EQ(shown.text, "Localized text not found: 1");
  EXPECT_EQ(unranked.text, "...") << "no score on that leaderboard";
}

TEST_F(PlayGamesStandInTest, AnOperationWhileSignedOutAsksForASignInAndStillGoesOut) {
  Make<GamesServiceManager>();
  RunFrames(2);
  ASSERT_TRUE(Games().IsAuthenticated());
  FreshEngine();  // a new run: not signed in yet
  Make<GamesServiceManager>();
  // Taken before any frame has run, so the manager's sign-in at scene start is not in the count
  // yet.
  const int asked = Games().signInsAsked();
  GamesServiceManager::Instance->OpenLeaderBoard("tower");
  EXPECT_EQ(Games().signInsAsked(), asked + 1);
  RunFrames(1);
  // The sign-in asked for by the first call has been answered by now, so this call adds none.
  GamesServiceManager::Instance->OpenLeaderBoard("tower");
  EXPECT_EQ(Games().shownLeaderboard(), "tower");
  EXPECT_EQ(Games().signInsAsked(), asked + 1 + 1) << "the scene start's own sign-in";
}

}  // namespace
}  // namespace sky::playgames

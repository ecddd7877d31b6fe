/*
 * Tests the rewarded-video facade Interstitial together with the events it shares with
 * RewardedAdsManager. The usual path is to load a video, show it, register a grant on what the
 * show returns, and end it with WatchToTheEnd() or CloseEarly(). A grant belongs to its own
 * showing: it runs once when that video is watched, and is dropped when the video closes early or
 * was not shown at all. Listener counts are checked besides the payout, since a grant left behind
 * would be paid by a later video.
 */
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "services/RewardedShowings.h"
#include "tests/services/RewardedVideoFixture.h"

namespace sky {
namespace {

using test::RewardedVideoTest;
using InterstitialTest = RewardedVideoTest;

// What the game's grants pay out, as the coin and axe-pick callers would.
struct Wallet {
  int coins = 0;
  int axes = 0;
};

// The grant is registered after the show has begun and still counts, because the reward is raised
// in a later frame.
TEST_F(InterstitialTest, AWatchedVideoRunsItsGrantExactlyOnce) {
  MakeLoadedManager();
  Wallet wallet;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { wallet.coins += 300; });
  // Showing alone pays nothing; the 300 coins come only with the end of the video.
  EXPECT_EQ(wallet.coins, 0);
  WatchToTheEnd();
  EXPECT_EQ(wallet.coins, 300);
  // Neither the grant nor the cleanup at the close may stay registered, or each showing would add
  // to the next.
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded().listenerCount(), 0u);
  EXPECT_EQ(Interstitial::onRewardedVideoClosed().listenerCount(), 0u);
  RewardedAdsManager::onRewardBasedVideoRewarded().Invoke();  // a second raise finds nothing
  EXPECT_EQ(wallet.coins, 300);
}

TEST_F(InterstitialTest, GrantsOfOneShowingRunOnceEachInTheOrderOfRegistration) {
  MakeLoadedManager();
  std::vector<std::string> order;
  Interstitial::ShowRewardedVideo()
      .OnRewardedVideoRewarded([&] { order.push_back("first"); })
      .OnRewardedVideoRewarded([&] { order.push_back("second"); });
  WatchToTheEnd();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// The coin grant of the first video and the axe grant of the second go to different counters, so a
// leftover from the first would show up as 300 coins beside the 1 axe.
TEST_F(InterstitialTest, AVideoClosedEarlyPaysNothingNowOrAtALaterWatchedVideo) {
  MakeLoadedManager();
  Wallet wallet;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { wallet.coins += 300; });
  CloseEarly();
  EXPECT_EQ(wallet.coins, 0);
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded().listenerCount(), 0u) << "dropped at its close";
  // The manager asked for the first video and the close for the second, which makes 2.
  EXPECT_EQ(video.loadsAsked(), 2) << "the close asks for the next video";

  WaitForLoad();
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++wallet.axes; });
  WatchToTheEnd();
  EXPECT_EQ(wallet.coins, 0) << "the unfinished coin video is never paid";
  EXPECT_EQ(wallet.axes, 1);
}

// Covers a show that comes too early: the grant must not wait for the video that is still loading
// and be paid by that one.
TEST_F(InterstitialTest, AShowWithNothingLoadedShowsNothingAndItsGrantIsNeverPaid) {
  MakeManager();
  RunFrames(1);  // the first video is on its way, not loaded yet
  Wallet wallet;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { wallet.coins += 300; });
  RunFrames(1);
  EXPECT_FALSE(video.isShowing());
  EXPECT_FALSE(FindShownWidget(engine, "AdVideoPanel"));
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded().listenerCount(), 0u);

  WaitForLoad();
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++wallet.axes; });
  WatchToTheEnd();
  EXPECT_EQ(wallet.coins, 0);
  EXPECT_EQ(wallet.axes, 1);
}

// The later video is shown without a grant of its own, so any payment could only come from the one
// registered before there was a manager.
TEST_F(InterstitialTest, WithoutAnyManagerAShowDoesNothingAndDropsItsGrant) {
  int paid = 0;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { ++paid; });
  EXPECT_EQ(Interstitial::onRewardedVideoRewarded().listenerCount(), 0u);
  MakeLoadedManager();
  Interstitial::ShowRewardedVideo();
  WatchToTheEnd();
  EXPECT_EQ(paid, 0);
}

// The grant is put on the facade itself rather than on a new show. The event is then raised by
// hand, which would pay it if it had been kept.
TEST_F(InterstitialTest, AGrantRegisteredAfterItsShowingClosedIsDropped) {
  MakeLoadedManager();
  Interstitial::ShowRewardedVideo();
  CloseEarly();
  int paid = 0;
  Interstitial::instance().OnRewardedVideoRewarded([&] { ++paid; });
  RewardedAdsManager::onRewardBasedVideoRewarded().Invoke();
  EXPECT_EQ(paid, 0);
}

TEST_F(InterstitialTest, TheFacadeMadeBeforeAnyManagerIsNotReadyAndSharesTheManagersEvents) {
  EXPECT_FALSE(Interstitial::instance().isRewardedVideoReady);
  // Addresses are compared because these must be the very same event objects: a listener added
  // through either class hears what the other raises.
  EXPECT_EQ(&Interstitial::onRewardedVideoReady(), &RewardedAdsManager::onRewardBasedVideoLoaded());
  EXPECT_EQ(&Interstitial::onRewardedVideoStart(), &RewardedAdsManager::onRewardBasedVideoStarted());
  EXPECT_EQ(&Interstitial::onRewardedVideoRewarded(), &RewardedAdsManager::onRewardBasedVideoRewarded());
  EXPECT_EQ(&Interstitial::onRewardedVideoClosed(), &RewardedAdsManager::onRewardBasedVideoClosed());
  int heard = 0;
  Interstitial::onRewardedVideoClosed().AddListener([&] { ++heard; });
  RewardedAdsManager::onRewardBasedVideoClosed().Invoke();
  EXPECT_EQ(heard, 1);

  MakeLoadedManager();
  EXPECT_TRUE(Interstitial::instance().isRewardedVideoReady) << "an access with a loaded video marks it ready";
}

// What one run registered and showed stays with its engine.
TEST(InterstitialWorld, AFreshEngineHasFreshEventsAFreshFacadeAndNoShowings) {
  {
    // The first engine ends with this block, after a listener, the ready flag and an open showing
    // have been left on it on purpose.
    Engine engine;
    Interstitial::onRewardedVideoClosed().AddListener([] {});
    Interstitial::SetRewardedVideoReady(true);
    RewardedShowings::BeginShown();
  }
  Engine next;
  EXPECT_EQ(Interstitial::onRewardedVideoClosed().listenerCount(), 0u);
  EXPECT_FALSE(Interstitial::IsRewardedVideoReady());
  EXPECT_EQ(RewardedShowings::latest(), 0u);
  EXPECT_EQ(RewardedShowings::open(), 0u);
}

// Unlike a grant, these registrations are made before there is a manager or a showing, and they
// are kept. The signs record the ready flag as each callback sees it: already set at the load,
// already cleared at the start. The second showing adds nothing to the journal, since each
// registration is used up by its first notification.
TEST_F(InterstitialTest, TheSisterRegistrationsRunOnceAtTheirNotificationsAndSetTheReadyFlag) {
  std::vector<std::string> journal;
  Interstitial::OnRewardedVideoReady([&] { journal.push_back(Interstitial::IsRewardedVideoReady() ? "ready+" : "ready-"); })
      .OnRewardedVideoStart([&] { journal.push_back(Interstitial::IsRewardedVideoReady() ? "start+" : "start-"); })
      .OnRewardedVideoClosed([&] { journal.push_back("closed"); });
  MakeLoadedManager();
  Interstitial::ShowRewardedVideo();
  WatchToTheEnd();
  WaitForLoad();  // the next video loads: the ready registration has already run
  Interstitial::ShowRewardedVideo();
  CloseEarly();
  EXPECT_EQ(journal, (std::vector<std::string>{"ready+", "start-", "closed"}));
}

// Shows a video from its Update once one is loaded, as a button of the game would, noting the frame.
class ShowFromUpdate : public Component {
 public:
  std::uint64_t shownIn = 0;
  void Update() override {
    // shownIn doubles as the guard: once it holds a frame number, no second video is shown.
    if (shownIn == 0 && RewardedAdsManager::Stat_RewardIsLoaded()) {
      shownIn = Time::frameCount;
      Interstitial::ShowRewardedVideo();
    }
  }
};

// Each listener notes the frame it runs in, and those numbers are compared with the frame of the
// cause. Strictly greater is required, so code that shows a video can still register its callbacks
// in the same frame.
TEST_F(InterstitialTest, NotificationsNeverArriveWithinTheFrameThatCausedThem) {
  std::vector<std::uint64_t> loadedIn, startedIn, rewardedIn, closedIn;
  RewardedAdsManager::onRewardBasedVideoLoaded().AddListener([&] { loadedIn.push_back(Time::frameCount); });
  RewardedAdsManager::onRewardBasedVideoStarted().AddListener([&] { startedIn.push_back(Time::frameCount); });
  RewardedAdsManager::onRewardBasedVideoRewarded().AddListener([&] { rewardedIn.push_back(Time::frameCount); });
  RewardedAdsManager::onRewardBasedVideoClosed().AddListener([&] { closedIn.push_back(Time::frameCount); });
  MakeManager();
  RunFrames(1);
  const std::uint64_t requestedIn = Time::frameCount;
  auto& shower = NewObject("Shower")->AddComponent<ShowFromUpdate>();
  WaitForLoad();
  ASSERT_EQ(loadedIn.size(), 1u);
  EXPECT_GT(loadedIn[0], requestedIn);
  // Zero would mean that the component never showed the video, and the comparison below would then
  // prove nothing.
  ASSERT_NE(shower.shownIn, 0u);
  ASSERT_EQ(startedIn.size(), 1u);
  EXPECT_GT(startedIn[0], shower.shownIn);

  Interstitial::ShowRewardedVideo();  // nothing loaded: still nothing within the call
  EXPECT_TRUE(rewardedIn.empty());
  video.FinishCountdownNow();
  // If the current frame is 10, the countdown ends in frame 11, so reward and close may come in 12
  // at the earliest. The three frames run next reach 13.
  const std::uint64_t endedBy = Time::frameCount + 1;  // the countdown ends at the start of the next frame
  RunFrames(3);
  ASSERT_EQ(rewardedIn.size(), 1u);
  EXPECT_GT(rewardedIn[0], endedBy);
  ASSERT_EQ(closedIn.size(), 1u);
  EXPECT_GT(closedIn[0], endedBy);
}

}  // namespace
}  // namespace sky

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Device.h"
#include "services/AdsSettings.h"
#include "tests/services/RewardedVideoFixture.h"

namespace sky {
namespace {

using test::RewardedVideoTest;
using RewardedAdsManagerTest = RewardedVideoTest;

TEST_F(RewardedAdsManagerTest, StartsTheClientAndAsksForAVideoCarryingTheSettings) {
  RewardedAdsManager& manager = MakeManager();
  EXPECT_EQ(RewardedAdsManager::Instance.get(), &manager);
  EXPECT_TRUE(Device::keepAwake()) << "keep-awake is set at creation";
  EXPECT_EQ(video.loadsAsked(), 0) << "the request waits for the scene start";
  RunFrames(1);
  EXPECT_EQ(video.applicationId(), AdsSettings::Get().applicationId);
  EXPECT_EQ(video.loadsAsked(), 1);
  EXPECT_EQ(video.lastAdUnitId(), manager.reward_ID);
  EXPECT_EQ(video.lastRequest().testDevices, AdsSettings::Get().testDevices);
  EXPECT_FALSE(manager.isRewardLoaded());
  WaitForLoad();
  EXPECT_TRUE(manager.isRewardLoaded());
  EXPECT_TRUE(RewardedAdsManager::Stat_RewardIsLoaded());
}

TEST_F(RewardedAdsManagerTest, EveryNotificationWritesItsExactLogLine) {
  MakeManager();
  RunFrames(1);
  // Creation and the first frame may log lines of their own; the sink is emptied so that they
  // don't count.
  Debug::sink().Clear();
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { video.OnAdLoaded.Invoke(); }, "HandleRewardBasedVideoLoaded event received"},
      {[&] { video.OnAdFailedToLoad.Invoke("No fill"); },
       "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
      {[&] { video.OnAdOpening.Invoke(); }, "HandleRewardBasedVideoOpened event received"},
      {[&] { video.OnAdStarted.Invoke(); }, "HandleRewardBasedVideoStarted event received"},
      {[&] { video.OnAdRewarded.Invoke({1, "Reward"}); }, "HandleRewardBasedVideoRewarded event received for 1 Reward"},
      {[&] { video.OnAdRewarded.Invoke({2.5, "Coins"}); }, "HandleRewardBasedVideoRewarded event received for 2.5 Coins"},
      {[&] { video.OnAdRewarded.Invoke({0.1, "x"}); }, "HandleRewardBasedVideoRewarded event received for 0.1 x"},
      {[&] { video.OnAdClosed.Invoke(); }, "HandleRewardBasedVideoClosed event received"},
      {[&] { video.OnAdLeavingApplication.Invoke(); }, "HandleRewardBasedVideoLeftApplication event received"},
  };
  // Each notification must write one line and no more. The size is asserted before entry 0 is
  // read, so a silent handler ends the test instead of indexing an empty list. The reward amounts
  // also pin the number format: 1 has no decimals, 2.5 and 0.1 keep theirs.
  for (const auto& [notify, line] : cases) {
    SCOPED_TRACE(line);
    Debug::sink().Clear();
    notify();
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_EQ(Debug::sink().entries()[0].text, line);
    EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Info);
  }
}

TEST_F(RewardedAdsManagerTest, RewardIsRaisedBeforeItsLogLineAndTheNextVideoIsAskedForBeforeTheCloseIsRaised) {
  MakeLoadedManager();
  // Both flags start at the value that fails the test, so a listener that is never called can't
  // pass as the right order.
  bool loggedBeforeReward = true, requestedBeforeClose = false;
  RewardedAdsManager::onRewardBasedVideoRewarded().AddListener([&] {
    loggedBeforeReward = Debug::sink().Contains("HandleRewardBasedVideoRewarded event received for 1 Reward");
  });
  RewardedAdsManager::onRewardBasedVideoClosed().AddListener([&] { requestedBeforeClose = video.isLoading(); });
  Interstitial::ShowRewardedVideo();
  WatchToTheEnd();
  EXPECT_FALSE(loggedBeforeReward);
  EXPECT_TRUE(requestedBeforeClose);
  // One request from the start of the manager and one made on the close.
  EXPECT_EQ(video.loadsAsked(), 2);
}

TEST_F(RewardedAdsManagerTest, AFailedLoadLeavesNothingLoadedUntilANewManagerStarts) {
  video.SetLoadsFail(true);
  RewardedAdsManager& first = MakeManager();
  WaitForLoad();
  EXPECT_EQ(CountLog(std::string("HandleRewardBasedVideoFailedToLoad event received with message: ") +
                     ads::RewardedVideoStandIn::kFailMessage),
            1);
  EXPECT_FALSE(first.isRewardLoaded());
  video.SetLoadsFail(false);
  // Ten seconds are 600 frames at 60 a second, ample time for a retry to show up in the count.
  RunSeconds(10);
  EXPECT_EQ(video.loadsAsked(), 1) << "no retry";
  EXPECT_FALSE(first.isRewardLoaded());
  Interstitial::ShowRewardedVideo();
  RunFrames(2);
  EXPECT_FALSE(video.isShowing()) << "nothing loaded, nothing shown";
  EXPECT_EQ(video.loadsAsked(), 1) << "a show of nothing asks for nothing";

  // The first manager has to be gone before the next one is made, as a manager created beside a
  // living one destroys its own object. The frame lets the destruction take effect.
  Destroy(&first.gameObject());
  RunFrames(1);
  RewardedAdsManager& second = MakeManager("NextAdmobManager");
  WaitForLoad();
  // The failed request of the first manager plus the one of the second.
  EXPECT_EQ(video.loadsAsked(), 2);
  EXPECT_TRUE(second.isRewardLoaded());
}

TEST_F(RewardedAdsManagerTest, ALaterManagerDestroysItsOwnObjectAndTheFirstKeepsServing) {
  RewardedAdsManager& first = MakeLoadedManager();
  RewardedAdsManager& second = MakeManager("LaterAdmobManager");
  // The Ref is taken while the object still exists and turns false once it is destroyed; the plain
  // reference must not be used after the next frame.
  Ref<GameObject> secondObject = &second.gameObject();
  RunFrames(1);
  EXPECT_FALSE(secondObject) << "destroyed at creation";
  EXPECT_EQ(RewardedAdsManager::Instance.get(), &first);
  EXPECT_EQ(video.loadsAsked(), 1) << "the later copy never started";

  int coins = 0;
  // The sum shows how often the reward arrived: a second set of handlers would make it 600.
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([&] { coins += 300; });
  WatchToTheEnd();
  EXPECT_EQ(coins, 300);
  EXPECT_EQ(CountLog("HandleRewardBasedVideoClosed event received"), 1) << "one set of handlers";
}

}  // namespace
}  // namespace sky

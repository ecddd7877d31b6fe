#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdk/RewardedVideoStandIn.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiQuery.h"

namespace sky::ads {
namespace {

// A fresh engine with its stand-in, every notification written to a journal with the frame it arrived in.
class RewardedVideoStandInTest : public testing::Test {
 protected:
  RewardedVideoStandInTest() : video(RewardedVideoStandIn::Of(engine)) {
    video.Initialize("ca-app-pub-3940256099942544~3347511713");
    video.OnAdLoaded.AddListener([this] { Note("loaded"); });
    video.OnAdFailedToLoad.AddListener([this](const std::string& message) { Note("failed: " + message); });
    video.OnAdOpening.AddListener([this] { Note("opening"); });
    video.OnAdStarted.AddListener([this] { Note("started"); });
    video.OnAdRewarded.AddListener([this](const Reward& r) { Note("rewarded " + std::to_string(r.amount) + " " + r.type); });
    video.OnAdClosed.AddListener([this] { Note("closed"); });
  }

  // Both vectors grow together, so frames[i] is the frame in which journal[i] arrived.
  void Note(std::string what) {
    journal.push_back(what);
    frames.push_back(Time::frameCount);
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
  }
  // Adding 0.5 rounds to the nearest frame; without it, a product that lands just under a whole
  // number would lose a frame. For 2.6 seconds this gives 156 frames.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Brings the video to the loaded state and empties the journal, so that tests see only what
  // follows the load. The extra 0.1 seconds leaves room for the answer to be delivered after the
  // load time. A failing ASSERT_TRUE leaves only this helper, not the test that called it.
  void LoadVideo(const AdRequest& request = {}) {
    video.LoadAd(request, "ca-app-pub-3940256099942544/5224354917");
    RunSeconds(RewardedVideoStandIn::kLoadSeconds + 0.1);
    ASSERT_TRUE(video.IsLoaded());
    journal.clear();
  }
  std::optional<UiWidgetInfo> Widget(const std::string& name) { return FindShownWidget(engine, name); }
  // Press and release go into separate frames, as a real tap would. The position is read once,
  // before the press, so the release lands on the same spot even if the widget has changed by
  // then.
  void TapWidget(const std::string& name) {
    auto widget = Widget(name);
    ASSERT_TRUE(widget) << name;
    Input::QueuePointer(PointerEvent::Type::Press, widget->screenCenter);
    RunFrames(1);
    Input::QueuePointer(PointerEvent::Type::Release, widget->screenCenter);
    RunFrames(1);
  }

  // Has to stay above video: members are initialised in declaration order, and the constructor
  // passes engine to RewardedVideoStandIn::Of.
  Engine engine;
  RewardedVideoStandIn& video;
  std::vector<std::string> journal;
  std::vector<std::uint64_t> frames;
};

TEST_F(RewardedVideoStandInTest, ALoadAnswersAfterAboutASecondOfRealTimeOnALaterFrameEvenWhenTheGameIsFrozen) {
  Time::timeScale = 0;
  bool loadedWhenNotified = false;
  // Reads the state from inside the notification, to show that the video already counts as loaded
  // when listeners are told.
  video.OnAdLoaded.AddListener([&] { loadedWhenNotified = video.IsLoaded(); });
  video.LoadAd({}, "unit");
  EXPECT_TRUE(video.isLoading());
  EXPECT_TRUE(journal.empty()) << "nothing within LoadAd";
  int framesToAnswer = 0;
  // The limit of 180 frames, three seconds, ends the loop even if no answer comes.
  while (journal.empty() && framesToAnswer < 180) {
    EXPECT_FALSE(video.IsLoaded());
    RunFrames(1);
    ++framesToAnswer;
  }
  EXPECT_NEAR(framesToAnswer / 60.0, RewardedVideoStandIn::kLoadSeconds, 3.0 / 60);
  EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(loadedWhenNotified);
  EXPECT_EQ(video.loadsAsked(), 1);
}

TEST_F(RewardedVideoStandInTest, AFailedLoadSaysWhyAndIsNotRetried) {
  video.SetLoadsFail(true);
  video.LoadAd({}, "unit");
  // Five seconds give a retry time to show itself as a second journal entry or a higher
  // loadsAsked.
  RunSeconds(5);
  EXPECT_EQ(journal, std::vector<std::string>{std::string("failed: ") + RewardedVideoStandIn::kFailMessage});
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_FALSE(video.isLoading());
  EXPECT_EQ(video.loadsAsked(), 1);

  video.SetLoadsFail(false);  // the switch holds for the loads asked for after it
  LoadVideo();
  EXPECT_EQ(video.loadsAsked(), 2);
}

TEST_F(RewardedVideoStandInTest, ALoadBeforeInitialisationFails) {
  Engine other;
  RewardedVideoStandIn& fresh = RewardedVideoStandIn::Of(other);
  std::string message;
  fresh.OnAdFailedToLoad.AddListener([&](const std::string& m) { message = m; });
  fresh.LoadAd({}, "unit");
  for (int i = 0; i < 70; ++i) other.Frame(1.0 / 60);
  EXPECT_EQ(message, RewardedVideoStandIn::kNotInitializedMessage);
}

TEST_F(RewardedVideoStandInTest, AVideoWatchedToTheEndRewardsThenClosesAndIsUsedUp) {
  Time::timeScale = 0;
  AdRequest request;
  // std::to_string prints a floating-point value with six decimals, which is why the journal shows
  // 2.500000.
  request.rewardAmount = 2.5;
  request.rewardType = "Coins";
  LoadVideo(request);
  video.Show();
  EXPECT_TRUE(journal.empty()) << "nothing is delivered within Show()";
  EXPECT_FALSE(video.IsLoaded()) << "a show uses the video up";
  ASSERT_TRUE(Widget("AdVideoPanel"));
  ASSERT_TRUE(Widget("AdCloseButton"));
  EXPECT_EQ(Widget("AdCountdownText")->text, "Reward in 5 s");

  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"opening", "started"}));
  RunSeconds(2.5);
  // About 2.5 of the 5 seconds have played, and the remainder is shown rounded up, as 3.
  EXPECT_EQ(Widget("AdCountdownText")->text, "Reward in 3 s");
  RunSeconds(2.6);
  EXPECT_EQ(journal, (std::vector<std::string>{"opening", "started", "rewarded 2.500000 Coins", "closed"}));
  EXPECT_FALSE(Widget("AdVideoPanel")) << "the panel goes when the video ends";

  video.Show();
  RunFrames(3);
  EXPECT_EQ(journal.size(), 4u) << "nothing to show once used up";
}

TEST_F(RewardedVideoStandInTest, AVideoClosedEarlyWithTheButtonOnlyCloses) {
  LoadVideo();
  video.Show();
  RunFrames(1);
  TapWidget("AdCloseButton");
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"opening", "started", "closed"}));
  EXPECT_FALSE(Widget("AdVideoPanel"));
  // Runs past the full length of the video, so a countdown that went on after the close would show
  // up as a late reward.
  RunSeconds(RewardedVideoStandIn::kVideoSeconds + 1);
  EXPECT_EQ(journal.size(), 3u) << "no late reward";
}

TEST_F(RewardedVideoStandInTest, ThePanelIsOnTopAndOutlivesASceneLoad) {
  SceneManager::Register("StandInNextScene", [](Scene& scene) { scene.CreateObject("Anything"); });
  LoadVideo();
  video.Show();
  RunFrames(1);
  // The scene changes while the video is on screen; the panel has to survive it, and the reward
  // must still arrive afterwards.
  engine.LoadScene("StandInNextScene");
  RunFrames(1);
  ASSERT_TRUE(Widget("AdVideoPanel"));
  EXPECT_GE(Widget("AdVideoPanel")->object->GetComponentInParent<Canvas>()->sortingOrder, AdVideoPanel::kSortingOrder);
  video.FinishCountdownNow();
  RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"opening", "started", "rewarded 1.000000 Reward", "closed"}));
}

TEST_F(RewardedVideoStandInTest, NotificationsArriveAtTheStartOfTheFrameAfterTheirCause) {
  LoadVideo();
  // LoadVideo empties only the journal, so the frame noted for "loaded" is dropped here to make
  // index 0 the opening.
  frames.clear();
  const std::uint64_t shownIn = Time::frameCount;
  video.Show();
  video.FinishCountdownNow();
  RunFrames(3);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], shownIn + 1);  // opening, started
  EXPECT_EQ(frames[2], shownIn + 2);  // the video ended in frame shownIn + 1; rewarded, closed come one frame later
}

TEST_F(RewardedVideoStandInTest, DeliverPendingNowHandsOverWhatIsQueued) {
  LoadVideo();
  video.Show();
  EXPECT_EQ(video.pendingNotifications(), 2u);
  // No frame runs between Show and these checks, so the two journal entries can come only from
  // this call.
  video.DeliverPendingNow();
  EXPECT_EQ(journal, (std::vector<std::string>{"opening", "started"}));
  EXPECT_EQ(video.pendingNotifications(), 0u);
}

}  // namespace
}  // namespace sky::ads

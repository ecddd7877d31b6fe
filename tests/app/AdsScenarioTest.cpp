/*
 * Runs scripted scenarios on a small test scene whose button asks for a rewarded video, then
 * judges them by what the scripts dump: the widgets shown, the log lines and a counter of grants.
 * Two tests follow one video, closed early or watched to its end; the third makes loads fail or
 * succeed, from the options and from the script. Each script that depends on a load waits 1.5
 * seconds after the start before it relies on the outcome.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/GameStore.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Interstitial.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

constexpr const char* kFailedLine = "HandleRewardBasedVideoFailedToLoad event received with message: ";

// The game run in-process under a scenario, with a test scene whose "ShowVideo" button asks for a video and
// registers a grant, as a reward button of the game does.
class AdsScenarioTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    // Only stores the registration; the scene is built when the scene manager runs the inner
    // lambda, so both lambdas need the fixture alive.
    testScenes_ = [this] { SceneManager::Register("AdsScene", [this](Scene& scene) { BuildAdsScene(scene); }); };
  }
  void BuildAdsScene(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* button = scene.CreateObject("ShowVideo", &canvas->transform());
    button->AddComponent<RectTransform>().sizeDelta = {400, 200};
    button->AddComponent<Image>();
    // The grant counts instead of paying, so a test can tell none, one and two payments apart.
    button->AddComponent<Button>().onClick.AddListener(
        [this] { Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([this] { ++grants_; }); });
  }
  // Matches the beginning of a log line only, so a line that ends in a varying message, such as
  // kFailedLine's, is still found.
  static bool Logged(const nlohmann::json& dump, const std::string& start) {
    for (const auto& entry : dump["log"])
      if (entry["text"].get<std::string>().rfind(start, 0) == 0) return true;
    return false;
  }

  int grants_ = 0;
};

TEST_F(AdsScenarioTest, TappingCloseOnTheShownVideoClosesItWithoutTheGrant) {
  ASSERT_EQ(Run("start AdsScene\nwait 1.5\ntap ShowVideo\nframes 2\ndump\ntap AdCloseButton\nframes 2\ndump\n"), 0)
      << err_.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["ui"].contains("AdVideoPanel"));
  EXPECT_TRUE(dumps[0]["ui"].contains("AdCountdownText"));
  EXPECT_TRUE(Logged(dumps[0], "HandleRewardBasedVideoStarted event received"));
  EXPECT_FALSE(dumps[1]["ui"].contains("AdVideoPanel"));
  EXPECT_TRUE(Logged(dumps[1], "HandleRewardBasedVideoClosed event received"));
  // The text stops after the handler's name, so a reward of whatever amount or type would fail
  // this.
  EXPECT_FALSE(Logged(dumps[1], "HandleRewardBasedVideoRewarded"));
  EXPECT_EQ(grants_, 0);
}

TEST_F(AdsScenarioTest, AWatchedVideoFromAScenarioPaysTheGrantOnce) {
  // Nothing taps the close button here: the six seconds let the video play out, where the test
  // above closes it after two frames.
  ASSERT_EQ(Run("start AdsScene\nwait 1.5\ntap ShowVideo\nwait 6\ndump\n"), 0) << err_.str();
  auto dump = Dumps().at(0);
  EXPECT_TRUE(Logged(dump, "HandleRewardBasedVideoRewarded event received for 1 Reward"));
  EXPECT_EQ(grants_, 1);
}

TEST_F(AdsScenarioTest, TheCommandLineAndTheAdsCommandSteerTheNextLoad) {
  options_.adsLoadsFail = true;
  ASSERT_EQ(Run("start\nwait 1.5\ndump\n"), 0) << err_.str();
  EXPECT_TRUE(Logged(Dumps().at(0), kFailedLine));

  // Drops the first run's dump, so that at(0) below is the second run's.
  out_.str("");
  // The option still says that loads fail, so a loaded video shows that the script's command
  // overrides it. The command stands before the start, ahead of the load it has to steer.
  ASSERT_EQ(Run("ads ok\nstart\nwait 1.5\ndump\n"), 0) << err_.str();
  EXPECT_FALSE(Logged(Dumps().at(0), kFailedLine));
  EXPECT_TRUE(Logged(Dumps().at(0), "HandleRewardBasedVideoLoaded event received"));

  err_.str("");
  EXPECT_EQ(Run("ads maybe\n"), 2);
  EXPECT_NE(err_.str().find("line 1: usage: ads ok|fail"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace sky

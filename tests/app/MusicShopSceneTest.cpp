/*
 * Opens the music shop tab in a small scene, taps its buttons through scripts and checks the
 * outcome in the game's dump. The fixture registers the scene, and After loads it, runs the taps
 * and returns the last dump, from which Shown reads widgets and Int reads stored numbers. Commands
 * that prepare coins, ownership or a selection go in before the scene loads, so the tab opens with
 * them in place. Tests therefore compare two views of one state: what is stored and which buttons
 * are visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/ShopManager.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/EventManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "scenes/MusicTab.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

// The music tab on its own, with what it needs of a scene: the coin balance, the sound and the event bus.
class MusicShopSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    // Only stores the hook; BuildScene itself runs when a script loads "MusicShop".
    testScenes_ = [] { SceneManager::Register("MusicShop", BuildScene); };
  }
  // The managers are added first, so their components already exist when BuildMusicTab runs.
  static void BuildScene(Scene& scene) {
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    scene.CreateObject("SettingsManager")->AddComponent<SettingsManager>();
    scene.CreateObject("SoundController")->AddComponent<SoundController>();
    scene.CreateObject("ShopManager")->AddComponent<ShopManager>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* tab = scene.CreateObject("TabMusic", &canvas->transform());
    auto& rect = tab->AddComponent<RectTransform>();
    // Anchors at opposite corners stretch the tab with the canvas.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    BuildMusicTab(scene, tab->transform());
  }
  // The last dump, after `script` ran on a fresh install that opened the tab.
  nlohmann::json After(const std::string& script, const std::string& setUp = "") {
    // Two frames run before the taps and two after, so the dump is taken once the tab has had time
    // to react. A nonzero code is reported without ending the test.
    EXPECT_EQ(Run("start\n" + setUp + "load MusicShop\nframes 2\n" + script + "\nframes 2\ndump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    return dumps.empty() ? nlohmann::json::object() : dumps.back();
  }
  // A widget absent from the dump counts as hidden, so a false result does not prove that it
  // exists.
  static bool Shown(const nlohmann::json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  // A key that was never written reads as 0, the same as a track not owned or no track selected.
  static int Int(const nlohmann::json& dump, const std::string& key) {
    const auto& ints = dump["store"]["ints"];
    return ints.contains(key) ? ints[key].get<int>() : 0;
  }
};

TEST_F(MusicShopSceneTest, FirstLaunchOwnsThePremiumTracksAndPlaysNothing) {
  const auto dump = After("");
  EXPECT_EQ(Int(dump, Keys::BuyMusic(16)), 1);
  EXPECT_EQ(Int(dump, Keys::BuyMusic(18)), 1);
  EXPECT_EQ(Int(dump, Keys::SelectedMusic), 0);
  for (int owned : {16, 18}) {
    SCOPED_TRACE(owned);
    EXPECT_TRUE(Shown(dump, "MusicPlay" + std::to_string(owned)));
    EXPECT_FALSE(Shown(dump, "MusicBuy" + std::to_string(owned)));
  }
  EXPECT_TRUE(Shown(dump, "MusicBuy1"));
  EXPECT_FALSE(Shown(dump, "MusicVip")) << "no premium track is selected yet";
}

TEST_F(MusicShopSceneTest, BuyingWithTheExactBalancePlaysTheTrackAndLeavesNothing) {
  // The track costs 300, so 300 - 300 leaves 0 and an equal balance is enough to buy.
  const auto dump = After("tap MusicBuy1", "set int Coin 300\n");
  EXPECT_EQ(Int(dump, Keys::Coin), 0);
  EXPECT_EQ(Int(dump, Keys::BuyMusic(1)), 1);
  // Buying also selects the track, with no separate tap on play.
  EXPECT_EQ(Int(dump, Keys::SelectedMusic), 1);
  EXPECT_TRUE(Shown(dump, "MusicStop1"));
  EXPECT_FALSE(Shown(dump, "MusicPlay1"));
  EXPECT_FALSE(Shown(dump, "MusicBuy1"));
  EXPECT_TRUE(Shown(dump, "MusicPlay16")) << "every other owned item offers its play button";
  EXPECT_TRUE(Shown(dump, "MusicPlay18"));
}

TEST_F(MusicShopSceneTest, TooFewCoinsBuysNothing) {
  // One coin short of the price: the balance, the ownership and the buy button must all stay as
  // they were.
  const auto dump = After("tap MusicBuy1", "set int Coin 299\n");
  EXPECT_EQ(Int(dump, Keys::Coin), 299);
  EXPECT_EQ(Int(dump, Keys::BuyMusic(1)), 0);
  EXPECT_TRUE(Shown(dump, "MusicBuy1"));
}

TEST_F(MusicShopSceneTest, StoppingSilencesAndOffersEveryPlayButton) {
  // The frames between the taps let the item swap its play button for the stop button that is
  // tapped next.
  const auto dump = After("tap MusicPlay16\nframes 2\ntap MusicStop16");
  EXPECT_EQ(Int(dump, Keys::SelectedMusic), 0);
  EXPECT_TRUE(Shown(dump, "MusicPlay16"));
  EXPECT_TRUE(Shown(dump, "MusicPlay18"));
  EXPECT_FALSE(Shown(dump, "MusicStop16"));
}

// A track that is not owned cannot be played from its item, whatever its buttons showed before.
TEST_F(MusicShopSceneTest, NoTrackThatIsNotOwnedOffersPlayOrStop) {
  const auto dump = After("");
  // 17 lies between the owned 16 and 18, and 20 is a daily reward track, so neither neighbours nor
  // the reward button may bring up play or stop.
  for (int track : {1, 2, 17, 20}) {
    SCOPED_TRACE(track);
    EXPECT_FALSE(Shown(dump, "MusicPlay" + std::to_string(track)));
    EXPECT_FALSE(Shown(dump, "MusicStop" + std::to_string(track)));
  }
}

TEST_F(MusicShopSceneTest, ADailyRewardTrackNotYetOwnedShowsOnlyItsDailyButton) {
  const auto dump = After("");
  EXPECT_TRUE(Shown(dump, "MusicDaily20"));
  EXPECT_FALSE(Shown(dump, "MusicBuy20"));
  // The key is spelled out here and has to match the one the shop reads for track 20.
  const auto owned = After("", "set bool BuyMusic20 1\n");
  EXPECT_FALSE(Shown(owned, "MusicDaily20"));
  EXPECT_TRUE(Shown(owned, "MusicPlay20"));
}

// The player lists the owned tracks in catalogue order (16, 18 on a first launch) and wraps at both ends.
TEST_F(MusicShopSceneTest, ThePlayerStepsThroughTheOwnedTracksAndWraps) {
  struct Case {
    const char* taps;
    int selected;
  };
  // With 16 and 18 owned, two steps forward go 16, 18, 16. The frame between those taps keeps them
  // two separate presses.
  const Case cases[] = {
      {"tap MusicNext", 18},                        // from the selected 16
      {"tap MusicNext\nframes 1\ntap MusicNext", 16},  // past the last: the first
      {"tap MusicPrevious", 18},                    // before the first: the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    // Drops the output of the previous case, so its dump cannot be taken for this one's.
    out_.str("");
    // Each case selects 16 again, so it does not start from the track where the last one ended.
    const auto dump = After(c.taps, "set int SelectedMusic 16\n");
    EXPECT_EQ(Int(dump, Keys::SelectedMusic), c.selected);
    EXPECT_TRUE(Shown(dump, "MusicVip")) << "16 and 18 are both premium";
    // The item list has to follow the player: the track it stepped to now offers stop.
    EXPECT_TRUE(Shown(dump, "MusicStop" + std::to_string(c.selected)));
  }
}

}  // namespace
}  // namespace sky

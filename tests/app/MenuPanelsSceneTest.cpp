#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// The main menu's panels as a player meets them: the settings switches, the shop's music tab, the items won from the
// daily prizes, and the back key over each panel.
class MenuPanelsSceneTest : public testutil::InProcessGameTest {
 protected:
  static std::string Menu(const std::string& setUp = "") {
    return "start\nset bool isTutorial true\n" + setUp + "load Main\nframes 2\n";
  }
  static std::string MusicTab() { return "tap CoinCounter\nframes 2\ntap TabMusicBtn\nframes 2\n"; }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string Sprite(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget].value("sprite", "") : "";
  }
  static int Int(const json& dump, const std::string& key) { return dump["store"]["ints"].value(key, -1); }
  static bool Heard(const json& dump, const std::string& sound) {
    for (const json& name : dump["sounds"])
      if (name == sound) return true;
    return false;
  }
  void FreshFolder() {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
};

// The first run stores both switches off; muted in the menu, effects and music stay muted in the next run and in a
// board scene, with the switches' icons showing it, and the switches bring them back.
TEST_F(MenuPanelsSceneTest, TheSwitchesMuteStoreAndShowTheStoredStateAcrossRuns) {
  ASSERT_EQ(Run(Menu() + "dump\ntap SettingsBtn\nframes 1\ndump\ntap SoundToggle\ntap MusicToggle\nframes 1\ndump\n"), 0)
      << err_.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(Int(dumps[0], "SoundMute"), 0) << "stored at the first run";
  EXPECT_EQ(Int(dumps[0], "MusicMute"), 0);
  EXPECT_EQ(Sprite(dumps[1], "SoundToggle"), "Circle");
  EXPECT_EQ(Sprite(dumps[1], "MusicToggle"), "Circle");
  const json& muted = dumps[2];
  EXPECT_EQ(Int(muted, "SoundMute"), 1);
  EXPECT_EQ(Int(muted, "MusicMute"), 1);
  EXPECT_TRUE(muted["audio"]["effectsMuted"].get<bool>());
  EXPECT_TRUE(muted["audio"]["musicMuted"].get<bool>());
  EXPECT_EQ(Sprite(muted, "SoundToggle"), "Ring");
  EXPECT_EQ(Sprite(muted, "MusicToggle"), "Ring");

  out_.str("");
  ASSERT_EQ(Run("start\nload RatingGame\nframes 2\ndump\nload Main\nframes 2\ntap SettingsBtn\nframes 1\ndump\n"
                "tap SoundToggle\ntap MusicToggle\nframes 1\ndump\nload RatingGame\nframes 2\ndump\n"),
            0)
      << err_.str();
  dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(dumps[0]["audio"]["effectsMuted"].get<bool>()) << "the next run starts muted";
  EXPECT_TRUE(dumps[0]["audio"]["musicMuted"].get<bool>());
  EXPECT_EQ(Sprite(dumps[1], "SoundToggle"), "Ring") << "and the switches show it";
  EXPECT_EQ(Sprite(dumps[1], "MusicToggle"), "Ring");
  EXPECT_FALSE(dumps[2]["audio"]["effectsMuted"].get<bool>());
  EXPECT_FALSE(dumps[2]["audio"]["musicMuted"].get<bool>());
  EXPECT_TRUE(Heard(dumps[2], "Tap")) << "the tap of the switch that brought effects back";
  EXPECT_EQ(Sprite(dumps[2], "SoundToggle"), "Circle");
  EXPECT_EQ(Int(dumps[2], "SoundMute"), 0);
  EXPECT_FALSE(dumps[3]["audio"]["effectsMuted"].get<bool>());
}

// A bought track, or one played, changes every item of the tab at once: the bus carries the change to them all.
TEST_F(MenuPanelsSceneTest, BuyingOrPlayingATrackUpdatesEveryItemAtOnce) {
  for (const char* scene : {"Main", "RatingGame"}) {
    SCOPED_TRACE(scene);
    out_.str("");
    FreshFolder();
    const std::string open = std::string("start\nset bool isTutorial true\nset int Coin 300\nload ") + scene +
                             "\nframes 2\n" + MusicTab();
    ASSERT_EQ(Run(open + "tap MusicBuy1\nframes 1\ndump\ntap MusicPlay16\nframes 1\ndump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Int(dumps[0], "Coin"), 0);
    EXPECT_FALSE(Shown(dumps[0], "MusicBuy1"));
    EXPECT_TRUE(Shown(dumps[0], "MusicStop1"));
    EXPECT_TRUE(Shown(dumps[0], "MusicPlay16"));
    EXPECT_TRUE(Shown(dumps[1], "MusicStop16"));
    EXPECT_FALSE(Shown(dumps[1], "MusicStop1"));
    EXPECT_TRUE(Shown(dumps[1], "MusicPlay1"));
  }
}

// In the menu, the daily-reward buttons of the items won from the daily prizes open the calendar over the shop; the
// back key closes the calendar and leaves the shop.
TEST_F(MenuPanelsSceneTest, ADailyRewardButtonOpensTheCalendarOverTheShop) {
  struct Case {
    const char* tab;
    const char* button;
  };
  for (const Case& c : {Case{"TabMusicBtn", "MusicDaily17"}, Case{"TabMaterialBtn", "DailyRewardBtn19"}}) {
    SCOPED_TRACE(c.button);
    out_.str("");
    ASSERT_EQ(Run(Menu() + "tap CoinCounter\nframes 2\ntap " + c.tab + "\nframes 2\ntap " + c.button +
                  "\nframes 2\ndump\nkey back\nframes 1\ndump\n"),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(Shown(dumps[0], "DailyRewardCalendarPanel"));
    EXPECT_TRUE(Shown(dumps[0], "PanelShop"));
    EXPECT_FALSE(Shown(dumps[1], "DailyRewardCalendarPanel"));
    EXPECT_TRUE(Shown(dumps[1], "PanelShop"));
    EXPECT_FALSE(Shown(dumps[1], "PanelExit"));
  }
}

// The back key closes the panel on top and nothing else: no exit panel waits behind it, and the next back key, with
// nothing left on top, asks to leave.
TEST_F(MenuPanelsSceneTest, TheBackKeyClosesTheTopmostPanelOnly) {
  struct Case {
    const char* name;
    std::string setUp;
    std::string open;
    const char* panel;
    bool calendar;
  };
  const std::vector<Case> cases = {
      {"settings", "", "tap SettingsBtn\nframes 1\n", "PanelSetting", false},
      {"shop", "", "tap CoinCounter\nframes 2\n", "PanelShop", false},
      {"leaderboard", "", "tap LeaderboardBtn\nframes 2\n", "LeaderBoardPanel", false},
      {"rating prompt", "set int countLogIn 2\n", "", "PanelRateMe", false},
      {"calendar", "", "", "DailyRewardCalendarPanel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    todaysPrizeClaimed_ = !c.calendar;
    FreshFolder();
    out_.str("");
    ASSERT_EQ(Run(Menu(c.setUp) + c.open + "dump\nkey back\nframes 1\ndump\nkey back\nframes 1\ndump\n"), 0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Shown(dumps[0], c.panel));
    EXPECT_FALSE(Shown(dumps[1], c.panel));
    EXPECT_FALSE(Shown(dumps[1], "PanelExit"));
    EXPECT_TRUE(Shown(dumps[1], "PlayBtn")) << "the menu is back";
    EXPECT_TRUE(Shown(dumps[2], "PanelExit"));
  }
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <string>

#include "persistence/StoredKeys.h"
#include "scenes/LevelSceneContent.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using json = nlohmann::json;

// A new player's first session, step by step through the real screens: the start scene and the menu's daily prize,
// Russia's first landmark built and the jump to the second, the way back to the menu, a music track bought in the
// shop, and a second start that finds it all kept. Each step checks the store and the country's save file.
class WorldJourneyTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    todaysPrizeClaimed_ = false;  // a fresh install: the calendar greets the player
  }
  static std::string PlacedCube() {
    std::string script;
    for (int column = 0; column < 9; ++column)
      for (int row = 0; row < 9; ++row) script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return script + "wait 1.5\nwait 2.2\n";  // the floor check, then the sphere's turn of about 2 s
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static int Int(const json& dump, const std::string& key) {
    const json& ints = dump["store"]["ints"];
    return ints.contains(key) ? ints[key].get<int>() : 0;
  }
  static json Save(const json& dump) { return json::parse(dump["files"]["Russia.json"].get<std::string>()); }
};

TEST_F(WorldJourneyTest, AFirstSessionFromInstallToTheSecondLandmarkAndBack) {
  const auto russia = LoadLevelSceneContent("Russia");
  ASSERT_TRUE(russia && russia->landmarks.size() >= 2);
  const int firstFloors = russia->landmarks[0].StepRotation;
  std::string script =
      "start\nwait 3.5\nframes 2\ndump\n"                                                   // 0: the menu greets
      "tap DailyRewardClaim\nframes 1\ntap DailyRewardPrizeOk\nframes 1\ntap DailyRewardClose\nframes 2\ndump\n"  // 1
      "tap PlayBtn\nframes 3\ntap SkipTutorialBtn\nframes 2\ndump\n";                       // 2: Russia, lesson skipped
  for (int floor = 0; floor < firstFloors; ++floor) script += PlacedCube();
  script += "dump\n"                                                                        // 3: the end panel
            "tap JumpBuildBtn\nwait 4.5\ndump\n"                                            // 4: on the second landmark
            "tap NewFigureOkBtn\nframes 1\n"                                                 // its new figures seen
            // The coins of a few games, before the menu's shop reads the balance.
            "set int Coin 400\nkey back\nframes 2\ntap MenuBtn\nframes 3\ndump\n"             // 5: back in the menu
            "tap CoinCounter\nframes 2\ntap TabMusicBtn\nframes 2\ntap MusicBuy1\nframes 2\n"
            "tap CloseShopBtn\nwait 0.5\ndump\n";                                           // 6: a track bought
  ASSERT_EQ(Run(script), 0) << err_.str();
  // The third start of the menu asks for a rating; "Later" answers it for now.
  ASSERT_EQ(Run("start\nwait 3.5\nframes 2\ndump\ntap RateMeClose\nframes 1\ntap PlayBtn\nframes 3\ndump\n"), 0)
      << err_.str();  // 7, 8
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 9u);

  const json& greeted = dumps[0];
  EXPECT_EQ(greeted["scene"], "Main");
  EXPECT_EQ(Int(greeted, Keys::CurrentLevel), 1);
  EXPECT_EQ(Int(greeted, Keys::OpenLevelId(1)), 1);
  EXPECT_EQ(Int(greeted, Keys::Coin), Keys::FirstRun::Coin);
  EXPECT_TRUE(Shown(greeted, "DailyRewardClaim")) << "the calendar comes first";
  EXPECT_FALSE(Shown(greeted, "PlayBtn"));

  const json& claimed = dumps[1];
  EXPECT_GT(Int(claimed, Keys::Coin), Keys::FirstRun::Coin) << "day 1's prize is paid";
  EXPECT_TRUE(Shown(claimed, "PlayBtn")) << "the menu's buttons come back when the calendar closes";

  const json& playing = dumps[2];
  EXPECT_EQ(playing["scene"], "Russia");
  EXPECT_FALSE(playing["board"]["isTutorial"].get<bool>());
  EXPECT_EQ(playing["level"]["indexActive"], 0);

  const json& finished = dumps[3];
  EXPECT_TRUE(Shown(finished, "PanelInfoBuild")) << "the end-of-landmark panel after the last floor";
  EXPECT_TRUE(finished["store"]["strings"].contains(russia->landmarks[0].Info.NameKey + "BestTime"));

  const json& jumped = dumps[4];
  EXPECT_EQ(jumped["level"]["indexActive"], 1);
  EXPECT_TRUE(Shown(jumped, "PanelNewFigure")) << "the second landmark brings new figures";
  EXPECT_EQ(Int(jumped, Keys::OpenBuildId(russia->landmarks[0].IdBuild, 1)), 1);

  const json& menu = dumps[5];
  EXPECT_EQ(menu["scene"], "Main");
  EXPECT_EQ(menu["ui"]["LevelCount"]["text"], "1/" + std::to_string(russia->landmarks.size()));
  EXPECT_EQ(Save(menu)["indexBuild"], 1) << "leaving the level saved its game on the second landmark";
  EXPECT_EQ(Save(menu)["floor"], firstFloors);

  const json& bought = dumps[6];
  EXPECT_EQ(Int(bought, Keys::Coin), 100);
  EXPECT_EQ(Int(bought, Keys::BuyMusic(1)), 1);
  EXPECT_EQ(Int(bought, Keys::SelectedMusic), 1);
  EXPECT_FALSE(Shown(bought, "PanelShop"));

  const json& restarted = dumps[7];
  EXPECT_EQ(restarted["scene"], "Main");
  EXPECT_FALSE(Shown(restarted, "DailyRewardClaim")) << "today's prize is taken: no calendar";
  EXPECT_TRUE(Shown(restarted, "PanelRateMe"));
  EXPECT_EQ(Int(restarted, Keys::BuyMusic(1)), 1);
  EXPECT_EQ(Int(restarted, Keys::Coin), 100);
  const json& resumed = dumps[8];
  EXPECT_EQ(resumed["scene"], "Russia");
  EXPECT_EQ(resumed["level"]["indexActive"], 1);
  EXPECT_EQ(resumed["board"]["CountFloor"], firstFloors);
}

}  // namespace
}  // namespace sky

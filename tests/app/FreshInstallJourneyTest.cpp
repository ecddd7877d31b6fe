#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "scenes/LevelSceneContent.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// tests/app/scenarios/fresh-install.scenario from a fresh install: its runs of the game one after another on one data
// folder, each ending at its "app quit", and its dumps read by the names their lines give them.
class FreshInstallJourneyTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    todaysPrizeClaimed_ = false;  // a fresh install: the calendar greets
    const auto text = Files::ReadAllText(std::string(SKYLOFT_TESTS_DIR) + "/app/scenarios/fresh-install.scenario");
    ASSERT_TRUE(text);
    script_ = *text;
  }

  // The scenario's runs: its lines up to and including each "app quit".
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs(1);
    std::istringstream lines(script_);
    for (std::string line; std::getline(lines, line);) {
      runs.back() += line + "\n";
      if (line == "app quit") runs.emplace_back();
    }
    if (runs.back().find_first_not_of(" \n") == std::string::npos) runs.pop_back();
    return runs;
  }
  // The name after the "#" of every dump line, in order.
  std::vector<std::string> DumpNames() const {
    std::vector<std::string> names;
    std::istringstream lines(script_);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("dump", 0) == 0) {
        const auto hash = line.find('#');
        names.push_back(hash == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', hash + 1)));
      }
    return names;
  }

  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string Sprite(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget].value("sprite", "") : "";
  }
  static bool Posted(const json& dump) {
    for (const json& line : dump["log"])
      if (line["text"].get<std::string>().find(" reported to ") != std::string::npos) return true;
    return false;
  }
  static std::map<std::string, std::string> BestTimes(const json& dump) {
    std::map<std::string, std::string> times;
    for (const auto& [key, value] : dump["store"]["strings"].items())
      if (key.size() > 8 && key.substr(key.size() - 8) == "BestTime") times[key] = value.get<std::string>();
    return times;
  }
  static json SavedFile(const json& dump, const std::string& file) {
    return json::parse(dump["files"].value(file, std::string("{}")));
  }

  std::string script_;
};

TEST_F(FreshInstallJourneyTest, SwitchesTracksLandmarksCountriesAndTheBackKeyAsAPlayerMeetsThem) {
  const std::vector<std::string> runs = Runs();
  ASSERT_EQ(runs.size(), 2u) << "a first run and a second after the restart";
  for (const std::string& run : runs) ASSERT_EQ(Run(run), 0) << err_.str();
  const std::vector<std::string> names = DumpNames();
  const std::vector<json> dumps = Dumps();
  ASSERT_EQ(dumps.size(), names.size());
  std::map<std::string, json> at;
  for (std::size_t i = 0; i < names.size(); ++i) at[names[i]] = dumps[i];
  const auto russia = LoadLevelSceneContent("Russia");
  ASSERT_TRUE(russia.has_value());

  // The back key on each panel closes that panel, and leaves no exit panel behind it.
  for (const auto& [closed, panel] : std::vector<std::pair<std::string, std::string>>{
           {"calendar closed", "DailyRewardCalendarPanel"}, {"settings closed", "PanelSetting"},
           {"shop closed", "PanelShop"}, {"leaderboard closed", "LeaderBoardPanel"}, {"prompt put away", "PanelRateMe"}}) {
    SCOPED_TRACE(closed);
    EXPECT_FALSE(Shown(at[closed], panel));
    EXPECT_FALSE(Shown(at[closed], "PanelExit"));
    EXPECT_TRUE(Shown(at[closed], "PlayBtn"));
  }
  EXPECT_TRUE(Shown(at["greeted"], "DailyRewardCalendarPanel"));
  EXPECT_TRUE(Shown(at["leaderboard open"], "LeaderBoardPanel"));
  EXPECT_TRUE(Shown(at["left during the jump"], "PanelRateMe"));

  // Muted, restarted: still muted and shown off; unmuted.
  for (const char* name : {"muted", "restarted"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(at[name]["audio"]["effectsMuted"].get<bool>());
    EXPECT_TRUE(at[name]["audio"]["musicMuted"].get<bool>());
    EXPECT_EQ(Sprite(at[name], "SoundToggle"), "Ring");
    EXPECT_EQ(Sprite(at[name], "MusicToggle"), "Ring");
  }
  EXPECT_FALSE(at["unmuted"]["audio"]["effectsMuted"].get<bool>());
  EXPECT_FALSE(at["unmuted"]["audio"]["musicMuted"].get<bool>());
  EXPECT_EQ(Sprite(at["unmuted"], "SoundToggle"), "Circle");

  // The bought track's item changes at once.
  EXPECT_TRUE(Shown(at["track bought"], "MusicStop1"));
  EXPECT_FALSE(Shown(at["track bought"], "MusicBuy1"));

  // Left during the jump after the first landmark: the save holds the second at its start, and coming back plays it
  // with no panel, no record and nothing posted.
  const auto recorded = BestTimes(at["first landmark built"]);
  EXPECT_EQ(recorded.size(), 1u) << "the real completion is recorded";
  EXPECT_TRUE(Shown(at["paused during the jump"], "PanelPause"));
  EXPECT_TRUE(at["paused during the jump"]["level"]["IsDisableTap"].get<bool>());
  const json left = SavedFile(at["left during the jump"], "Russia.json");
  EXPECT_EQ(left["indexBuild"], 1);
  EXPECT_EQ(left["currentStep"], russia->landmarks[1].StepRotation);
  for (const char* name : {"came back", "came back later", "level shop closed"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(at[name]["scene"], "Russia");
    EXPECT_EQ(at[name]["level"]["indexActive"], 1);
    EXPECT_FALSE(Shown(at[name], "PanelInfoBuild"));
    EXPECT_FALSE(Posted(at[name]));
    EXPECT_EQ(BestTimes(at[name]), recorded);
  }
  EXPECT_TRUE(Shown(at["came back later"], "PanelNewFigure")) << "the second landmark brings new figures";
  EXPECT_FALSE(Shown(at["level shop closed"], "PanelNewFigure"));
  EXPECT_TRUE(Shown(at["last landmark begun"], "PanelNewFigure")) << "Great Britain's last landmark brings the rest";
  EXPECT_FALSE(Shown(at["level shop closed"], "PanelShop"));
  EXPECT_FALSE(Shown(at["level shop closed"], "PanelPause")) << "the back key closed the shop only";

  // The country finished: its save says so, and Play replays from the map with no loop and no record.
  EXPECT_TRUE(Shown(at["last landmark built"], "PanelInfoBuild"));
  EXPECT_TRUE(Shown(at["country complete"], "PanelEndLevel"));
  const json finished = at["back from the finished country"];
  EXPECT_TRUE(SavedFile(finished, "GreatBritain.json")["isGameOver"].get<bool>());
  for (const char* name : {"play on the finished country", "play on the finished country later"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(at[name]["scene"], "GreatBritain");
    EXPECT_EQ(at[name]["level"]["indexActive"], 0);
    EXPECT_FALSE(Shown(at[name], "PanelInfoBuild"));
    EXPECT_FALSE(Shown(at[name], "PanelEndLevel"));
    EXPECT_FALSE(Posted(at[name]));
    EXPECT_EQ(BestTimes(at[name]), BestTimes(finished));
  }
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/LevelSceneContent.h"
#include "services/GamesServiceIds.h"
#include "services/GamesServiceManager.h"
#include "tests/app/InProcessGameTest.h"
#include "platform/files/Files.h"
#include "world/LevelManager.h"
#include "world/RotateController.h"

namespace sky {
namespace {

using nlohmann::json;

// The level scenes run in-process past the tutorial: floors completed by laying every cell, landmarks resumed from a
// board save written into the data folder, the panels' buttons tapped the way a player would.
class LevelSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    const auto content = LoadLevelSceneContent("Russia");
    ASSERT_TRUE(content.has_value());
    ASSERT_GE(content->landmarks.size(), 2u);
    russia_ = *content;
  }

  // A first run that has already cleared the old country saves, done the tutorial and acknowledged the new figures
  // of the later landmarks (their panel would cover the rest of the screen).
  static std::string Install() { return FreshInstall() + "set bool NewFigure1 true\nset bool NewFigure2 true\n"; }
  static std::string FreshInstall() { return "start\nset bool isTutorial true\n"; }
  // Every cell of the current floor laid at once: the floor completes and its turn starts.
  static std::string Floor() {
    std::string script;
    for (int column = 0; column < 9; ++column)
      for (int row = 0; row < 9; ++row) script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return script + "wait 1.5\n";
  }
  static std::string FinishTurn() { return "wait 2.2\n"; }

  // A board save of Russia resuming landmark `index` with `steps` turns still to come on `floors` floors.
  // The sphere stands at `angle` degrees about its x axis.
  void WriteSave(int index, int steps, int floors, float timeGame = 40, float angle = 0) const {
    const double half = angle * 3.14159265358979 / 360;
    std::ofstream file(folder_ / "Russia.json");
    file << R"({"floor":)" << floors << R"(,"currentStep":)" << steps << R"(,"indexBuild":)" << index
         << R"(,"RotationPlanet":{"x":)" << std::sin(half) << R"(,"y":0.0,"z":0.0,"w":)" << std::cos(half)
         << R"(},"FirstFloor":[],"SecondFloor":[],"timeGame":)" << timeGame << R"(,"isGameOver":false})";
  }
  // Runs the install, then writes the save, then the rest of the script in the same run.
  int RunResumed(int index, int steps, int floors, const std::string& script, float timeGame = 40, float angle = 0,
                 const std::string& installScript = Install()) {
    return RunWith([&](ScenarioRunner& runner) {
      std::istringstream install(installScript);
      if (int failed = runner.Run(install)) return failed;
      WriteSave(index, steps, floors, timeGame, angle);
      std::istringstream rest("load Russia\nframes 2\n" + script);
      return runner.Run(rest);
    });
  }
  // The last landmark's final floor, resumed: `script` runs once its end panel is shown.
  static std::string EndPanelThen(const std::string& script) { return Floor() + FinishTurn() + script; }

  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string Text(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget]["text"].get<std::string>() : std::string();
  }
  bool Built(const json& dump, int idBuild) const {
    const std::string key = "OpenBuildID_" + std::to_string(idBuild) + "LevelID_" + std::to_string(russia_.levelId);
    return dump["store"]["ints"].value(key, 0) == 1;
  }

  // The identifier the settings keep for a leaderboard constant.
  static std::string LeaderboardId(const std::string& constant) {
    const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + GamesServiceIds::kFileName);
    return text ? GamesServiceIds::Read(*text).value.IdOf(constant) : std::string();
  }
  static bool Posted(const json& dump) {
    for (const json& line : dump["log"])
      if (line["text"].get<std::string>().find(" reported to ") != std::string::npos) return true;
    return false;
  }
  static std::string BestTimes(const json& dump) {
    std::string times;
    for (const auto& [key, value] : dump["store"]["strings"].items())
      if (key.size() > 8 && key.substr(key.size() - 8) == "BestTime") times += key + "=" + value.get<std::string>() + ";";
    return times;
  }
  std::vector<std::string> AnalyticsEvents(const std::string& event) const {
    std::vector<std::string> values;
    std::ifstream file(folder_ / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
      const json entry = json::parse(line, nullptr, false);
      if (entry.is_object() && entry.value("event", "") == event) values.push_back(entry["parameters"].dump());
    }
    return values;
  }

  LevelSceneContent russia_;
};

TEST_F(LevelSceneTest, AFreshLandmarkShowsItsNameItsCountAndTheBoardOnTheSphere) {
  for (const char* scene : {"Russia", "GreatBritain"}) {
    SCOPED_TRACE(scene);
    const auto content = LoadLevelSceneContent(scene);
    ASSERT_TRUE(content.has_value());
    out_.str("");
    ASSERT_EQ(Run(Install() + "load " + scene + "\nframes 2\ndump\n"), 0) << err_.str();
    const json dump = Last();
    EXPECT_EQ(dump["scene"], scene);
    EXPECT_FALSE(dump["board"]["isTutorial"].get<bool>());
    EXPECT_EQ(dump["level"]["indexActive"], 0);
    EXPECT_EQ(dump["level"]["currentStep"], content->landmarks[0].StepRotation);
    EXPECT_EQ(Text(dump, "CurrentCountLevel"), "[0/" + std::to_string(content->landmarks.size()) + "]");
    EXPECT_FALSE(Text(dump, "CurrentLevelName").empty());
    EXPECT_NE(Text(dump, "CurrentLevelName"), "Localized text not found");
    for (const char* panel : {"PanelInfoBuild", "PanelEndLevel", "PanelNextCountry", "BestHeightText"})
      EXPECT_FALSE(Shown(dump, panel)) << panel;
    EXPECT_TRUE(Shown(dump, "Ruller"));
  }
}

// A saved landmark index past the level's list resumes the last landmark rather than reading past the list.
TEST_F(LevelSceneTest, ASavedLandmarkIndexOutOfRangeResumesTheLastLandmark) {
  const int last = static_cast<int>(russia_.landmarks.size()) - 1;
  for (int saved : {last + 1, 99, -3}) {
    SCOPED_TRACE(saved);
    out_.str("");
    ASSERT_EQ(RunResumed(saved, 2, 30, "dump\n"), 0) << err_.str();
    EXPECT_EQ(Last()["level"]["indexActive"], saved < 0 ? 0 : last);
    EXPECT_EQ(Last()["level"]["currentStep"], 2);
  }
}

// Two turns to go: the first floor turns the sphere by the landmark's step, the second ends on its end angle with the
// end panel, which the first floor did not open.
TEST_F(LevelSceneTest, TheEndPanelOpensAfterTheLandmarksLastFloorAndNotBefore) {
  const RotationObject& first = russia_.landmarks[0];
  ASSERT_EQ(RunResumed(0, 2, 3, Floor() + "dump\n" + FinishTurn() + "dump\n" + Floor() + FinishTurn() + "dump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(dumps[0]["level"]["isRotate"].get<bool>()) << "a turn runs after the floor";
  EXPECT_FALSE(Shown(dumps[1], "PanelInfoBuild"));
  EXPECT_EQ(dumps[1]["level"]["currentStep"], 1);
  EXPECT_NEAR(std::remainder(dumps[1]["level"]["sphereAngle"].get<float>() - (360 - first.Rotation), 360.f), 0, 0.1);
  EXPECT_TRUE(Shown(dumps[2], "PanelInfoBuild"));
  EXPECT_NEAR(std::remainder(dumps[2]["level"]["sphereAngle"].get<float>() - first.EndRotation, 360.f), 0, 0.01);
  EXPECT_TRUE(dumps[2]["level"]["IsDisableTap"].get<bool>()) << "the board takes no more input";
  EXPECT_FALSE(Shown(dumps[2], "Ruller"));
  EXPECT_FALSE(Shown(dumps[2], "PauseBtn"));
  auto heard = [](const json& dump, const char* name) {
    return std::count(dump["sounds"].begin(), dump["sounds"].end(), json(name));
  };
  EXPECT_EQ(heard(dumps[1], "LandmarkDone"), 0);
  EXPECT_EQ(heard(dumps[2], "LandmarkDone"), 1) << "the finished landmark is celebrated once";
}

// Pausing while the sphere turns keeps the board's input off under the pause panel; continuing gives it back.
TEST_F(LevelSceneTest, APauseDuringATurnKeepsTheBoardOff) {
  ASSERT_EQ(RunResumed(0, 3, 2, Floor() + "tap PauseBtn\nframes 1\ndump\n" + FinishTurn() + "dump\ntap ContinueBtn\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(dumps[0]["level"]["isRotate"].get<bool>());
  EXPECT_TRUE(dumps[0]["level"]["IsDisableTap"].get<bool>());
  EXPECT_FALSE(dumps[1]["level"]["isRotate"].get<bool>());
  EXPECT_TRUE(dumps[1]["level"]["IsDisableTap"].get<bool>()) << "the turn's end leaves it off too";
  EXPECT_FALSE(dumps[2]["level"]["IsDisableTap"].get<bool>());
}

// A floor's turn runs through 0 degrees when it must, and a turn that ends exactly on 0 ends too.
TEST_F(LevelSceneTest, AFloorsTurnCrossesZeroAndATurnOntoZeroEnds) {
  const float step = russia_.landmarks[0].Rotation;
  ASSERT_GT(step, 0);
  struct Case {
    float start, end;
  };
  for (const Case& c : {Case{step / 2, 360 - step / 2}, Case{step, 0}, Case{step * 3, step * 2}}) {
    SCOPED_TRACE(c.start);
    out_.str("");
    ASSERT_EQ(RunResumed(0, 3, 2, Floor() + FinishTurn() + "dump\n", 40, c.start), 0) << err_.str();
    const json level = Last()["level"];
    EXPECT_FALSE(level["isRotate"].get<bool>()) << "the turn has ended";
    EXPECT_NEAR(std::remainder(level["sphereAngle"].get<float>() - c.end, 360.f), 0, 0.05);
    EXPECT_EQ(level["currentStep"], 2);
  }
}

// The first completion is a record and is kept in the standard form; a slower one keeps the stored best and hides
// the badge; an equal one is a record again and is posted again.
TEST_F(LevelSceneTest, BestTimeFirstSlowerAndEqual) {
  const std::string key = russia_.landmarks[0].Info.NameKey + "BestTime";
  const std::string script = EndPanelThen("dump\n");
  ASSERT_EQ(RunResumed(0, 1, 2, script, 95), 0) << err_.str();
  const json first = Last();
  ASSERT_TRUE(first["store"]["strings"].contains(key));
  const std::string stored = first["store"]["strings"][key];
  EXPECT_EQ(stored.substr(0, 8), "00:01:37") << "95 s resumed, then the floor check and the turn of about 2 s";
  EXPECT_TRUE(Shown(first, "PlashkaRecordTime"));
  EXPECT_EQ(Text(first, "TimeGameText"), "Time: " + stored.substr(0, 8));
  EXPECT_EQ(Text(first, "BestTimeGameText"), "Record: " + stored.substr(0, 8));
  const auto posted = [](const json& dump) {
    for (const json& line : dump["log"])
      if (line["text"].get<std::string>().find(" reported to ") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(posted(first));

  struct Case {
    const char* name;
    std::string best;
    bool record;
  };
  for (const Case& c : {Case{"slower", "00:00:30.2500000", false}, Case{"equal", stored, true}}) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(RunResumed(0, 1, 2, "set string " + key + " " + c.best + "\n" + script, 95), 0) << err_.str();
    const json dump = Last();
    EXPECT_EQ(Shown(dump, "PlashkaRecordTime"), c.record);
    EXPECT_EQ(dump["store"]["strings"][key], c.best) << "the stored best stands";
    EXPECT_EQ(Text(dump, "BestTimeGameText"), "Record: " + c.best.substr(0, 8));
    EXPECT_EQ(Text(dump, "TimeGameText"), "Time: " + stored.substr(0, 8));
    EXPECT_EQ(posted(dump), c.record);
  }
}

// The end panel shows the finished landmark's model, turning; a panel opened over it hides the model with the rest of
// the panel, closing that panel brings it back, and the jump to the next landmark takes it away.
TEST_F(LevelSceneTest, TheEndPanelShowsTheLandmarksModelTurningAndOnlyWhileNothingCoversIt) {
  const std::string model = russia_.landmarks[0].Info.model;
  ASSERT_FALSE(model.empty());
  ASSERT_EQ(RunResumed(0, 1, 2,
                       EndPanelThen("dump\nwait 1\ndump\ntap OpenLeaderBoardBtn\nframes 2\ndump\n"
                                    "tap PlayGamesCloseButton\nframes 2\ndump\ntap JumpBuildBtn\nframes 2\ndump\n")),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 5u);
  auto shownModel = [](const json& dump) { return dump["ui"]["BuildModelView"].value("model", std::string()); };
  EXPECT_EQ(shownModel(dumps[0]), model);
  EXPECT_EQ(shownModel(dumps[1]), model);
  EXPECT_TRUE(Shown(dumps[2], "PlayGamesCloseButton")) << "the leaderboard is open";
  EXPECT_EQ(shownModel(dumps[2]), "") << "the model shows through the leaderboard opened over the panel";
  EXPECT_EQ(shownModel(dumps[3]), model) << "the model is back once the leaderboard is closed";
  EXPECT_FALSE(dumps[4]["ui"].contains("BuildModelView"));
}

// The continue button marks the landmark built and closes its panel at once, the ruler and the options
// come back once the jump has landed, and the next landmark is set up.
TEST_F(LevelSceneTest, TheJumpClosesThePanelAndLandsOnTheNextLandmark) {
  const RotationObject& second = russia_.landmarks[1];
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("tap JumpBuildBtn\nframes 1\ndump\nwait 1\ndump\nwait 3.2\ndump\n")), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(Shown(dumps[0], "PanelInfoBuild")) << "the panel closes at the press";
  EXPECT_TRUE(dumps[0]["level"]["isJumping"].get<bool>());
  EXPECT_TRUE(Built(dumps[0], russia_.landmarks[0].IdBuild));
  EXPECT_TRUE(dumps[1]["level"]["IsDisableTap"].get<bool>()) << "no board input during the jump";
  const json& landed = dumps[2];
  EXPECT_FALSE(landed["level"]["isJumping"].get<bool>());
  EXPECT_EQ(landed["level"]["indexActive"], 1);
  EXPECT_EQ(landed["level"]["currentStep"], second.StepRotation);
  EXPECT_FALSE(Built(landed, second.IdBuild));
  EXPECT_NEAR(std::remainder(landed["level"]["sphereAngle"].get<float>() - russia_.landmarks[0].EndJumpRotation, 360.f),
              0, 0.01);
  EXPECT_TRUE(Shown(landed, "Ruller"));
  EXPECT_TRUE(Shown(landed, "PauseBtn"));
  EXPECT_FALSE(landed["level"]["IsDisableTap"].get<bool>());
  EXPECT_EQ(Text(landed, "CurrentCountLevel"), "[1/" + std::to_string(russia_.landmarks.size()) + "]");
}

// The button hides with its panel at the first press, so the second press is the continue action called again.
TEST_F(LevelSceneTest, ASecondPressWhileTheJumpRunsChangesNothing) {
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream install(Install());
              if (int failed = runner.Run(install)) return failed;
              WriteSave(0, 1, 2);
              std::istringstream rest("load Russia\nframes 2\n" + EndPanelThen(""));
              if (int failed = runner.Run(rest)) return failed;
              auto* rotate = RotateController::Instance.get();
              if (!rotate) return 3;
              rotate->JumpBuild();
              rotate->JumpBuild();
              std::istringstream wait("wait 4.5\ndump\n");
              return runner.Run(wait);
            }),
            0)
      << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["level"]["indexActive"], 1);
  EXPECT_FALSE(Built(dump, russia_.landmarks[1].IdBuild));
}

// Finishing the country's unlock landmark unlocks the next country, whose panel shows once the jump has landed; any
// other landmark unlocks nothing.
TEST_F(LevelSceneTest, TheUnlockLandmarkOpensTheNextCountry) {
  const int unlock = russia_.indexBuildForUnlockNextCountry;
  ASSERT_GE(unlock, 2);
  const std::string nextCountry = "OpenLevelID_" + std::to_string(russia_.levelId + 1);
  struct Case {
    int idBuild;
    bool unlocks;
  };
  for (const Case& c : {Case{unlock - 1, false}, Case{unlock, true}}) {  // one data folder: the unlock comes last
    SCOPED_TRACE(c.idBuild);
    out_.str("");
    const std::string script = EndPanelThen("tap JumpBuildBtn\nwait 1\ndump\nwait 3.5\ndump\n");
    ASSERT_EQ(RunResumed(c.idBuild - 1, 1, 20, script), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["store"]["ints"].value(nextCountry, 0) == 1, c.unlocks) << "stored at the press";
    EXPECT_FALSE(Shown(dumps[0], "PanelNextCountry")) << "not before the jump lands";
    EXPECT_EQ(Shown(dumps[1], "PanelNextCountry"), c.unlocks);
    EXPECT_EQ(dumps[1]["level"]["indexActive"], c.idBuild);
  }
}

// The level's last landmark has no next one: its jump lands on the country-complete panel, and nothing further
// moves past the end of the list.
TEST_F(LevelSceneTest, TheJumpAfterTheLastLandmarkOpensTheCountryCompletePanel) {
  const int last = static_cast<int>(russia_.landmarks.size()) - 1;
  ASSERT_EQ(RunResumed(last, 1, 30, EndPanelThen("tap JumpBuildBtn\nwait 4.5\ndump\nwait 1.2\ndump\n")), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelEndLevel"));
  EXPECT_EQ(dumps[0]["level"]["indexActive"], last);
  EXPECT_TRUE(dumps[0]["level"]["isLevelFinished"].get<bool>());
  EXPECT_TRUE(Built(dumps[0], russia_.landmarks.back().IdBuild));
  EXPECT_NE(Text(dumps[0], "LevelComleteText").find("Russia"), std::string::npos) << Text(dumps[0], "LevelComleteText");
  EXPECT_TRUE(Shown(dumps[1], "LevelCompleteTitle")) << "the title appears a second after the panel";
}

// A floor finished during the jump (the board is off then, but a cube can still be laid by other means) neither
// reopens the finished landmark's panel nor marks the next one built: it counts for the next landmark.
TEST_F(LevelSceneTest, AFloorCompletedDuringTheJumpCountsForTheNextLandmark) {
  const RotationObject& second = russia_.landmarks[1];
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("tap JumpBuildBtn\nframes 2\n" + Floor() + "wait 3\ndump\nwait 3\ndump\n")),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  for (const json& dump : dumps) {
    EXPECT_FALSE(Shown(dump, "PanelInfoBuild"));
    EXPECT_FALSE(Built(dump, second.IdBuild));
  }
  EXPECT_EQ(dumps[1]["level"]["indexActive"], 1);
  EXPECT_EQ(dumps[1]["level"]["currentStep"], second.StepRotation - 1);
}

// With the end panel shown the back key opens no pause panel (nothing leads away but the continue button), and a
// board restored with the landmark's floors done shows the end panel again, so the landmark is not lost.
TEST_F(LevelSceneTest, LeavingWhileTheEndPanelIsShownKeepsTheLandmark) {
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("key back\nframes 1\napp pause\ndump\n")), 0) << err_.str();
  const json shown = Last();
  EXPECT_FALSE(Shown(shown, "PanelPause"));
  EXPECT_TRUE(Shown(shown, "PanelInfoBuild"));
  const json saved = json::parse(shown["files"]["Russia.json"].get<std::string>());
  ASSERT_EQ(saved["currentStep"], 0);

  out_.str("");
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream script(Install() + "load Russia\nframes 2\ndump\ntap JumpBuildBtn\nwait 4.5\ndump\n");
              return runner.Run(script);
            }),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelInfoBuild")) << "restored with its floors done";
  EXPECT_TRUE(Built(dumps[1], russia_.landmarks[0].IdBuild));
  EXPECT_EQ(dumps[1]["level"]["indexActive"], 1);
}

// Restart from the pause panel begins the landmark being built again, from its own start floors and start angle.
TEST_F(LevelSceneTest, RestartBeginsTheCurrentLandmarkFromItsOwnStart) {
  const RotationObject& third = russia_.landmarks[2];
  ASSERT_GT(third.StartFloorLevel, 0);
  ASSERT_EQ(RunResumed(2, 1, third.StartFloorLevel + 2, "tap PauseBtn\ntap RestartBtn\nframes 3\ndump\n"), 0)
      << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["level"]["indexActive"], 2);
  EXPECT_EQ(dump["level"]["currentStep"], third.StepRotation);
  EXPECT_EQ(dump["board"]["CountFloor"], third.StartFloorLevel);
  EXPECT_NEAR(std::remainder(dump["level"]["sphereAngle"].get<float>() - third.StartRotationLevel, 360.f), 0, 0.01);
  EXPECT_FALSE(Shown(dump, "PanelPause"));
}

// From the menu: Play starts the first landmark; built and continued, it is flagged, and the next Play resumes the
// level's saved game on the second landmark.
TEST_F(LevelSceneTest, PlayFinishContinueAndPlayAgainFromTheMenu) {
  std::string script = Install() + "load Main\nframes 2\ntap PlayBtn\nframes 2\ndump\n";
  for (int floor = 0; floor < russia_.landmarks[0].StepRotation; ++floor) script += Floor() + FinishTurn();
  script += "tap JumpBuildBtn\nwait 4.5\nload Main\nframes 2\ntap PlayBtn\nframes 2\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "Russia");
  EXPECT_EQ(dumps[0]["level"]["indexActive"], 0);
  EXPECT_EQ(dumps[1]["scene"], "Russia");
  EXPECT_TRUE(Built(dumps[1], russia_.landmarks[0].IdBuild));
  EXPECT_EQ(dumps[1]["level"]["indexActive"], 1);
  EXPECT_EQ(dumps[1]["level"]["currentStep"], russia_.landmarks[1].StepRotation);
  EXPECT_EQ(dumps[1]["board"]["CountFloor"], russia_.landmarks[0].StepRotation);
}

// A built landmark replayed from the map is not the level's game: nothing it does writes the level's save, and its
// continue action only goes back to the menu.
TEST_F(LevelSceneTest, AReplayFromTheMapWritesNoSaveAndReturnsToTheMenu) {
  std::string before;
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream install(Install());
              if (int failed = runner.Run(install)) return failed;
              // The level's game stands where the replayed landmark ends, so the replay's board is as tall.
              WriteSave(1, russia_.landmarks[1].StepRotation, russia_.landmarks[1].StartFloorLevel);
              before = Files::ReadAllText((folder_ / "Russia.json").string()).value_or("");
              LevelManager* level = LevelManager::Instance.get();
              if (!level) return 3;
              level->isOnlyLevelGame = true;
              level->isLoadBuilLevel = true;
              level->IDBuild = russia_.landmarks[0].IdBuild;
              level->LoadFloor = russia_.landmarks[0].StartFloorLevel;
              level->LoadRotationLevel = russia_.landmarks[0].StartRotationLevel;
              std::string script = "load Russia\nframes 2\n";
              for (int floor = 0; floor < russia_.landmarks[0].StepRotation; ++floor) script += Floor() + FinishTurn();
              script += "dump\napp pause\ntap JumpBuildBtn\nframes 2\ndump\n";
              std::istringstream rest(script);
              return runner.Run(rest);
            }),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelInfoBuild"));
  EXPECT_EQ(dumps[0]["board"]["CountFloor"], russia_.landmarks[1].StartFloorLevel);
  EXPECT_EQ(Files::ReadAllText((folder_ / "Russia.json").string()).value_or(""), before);
  EXPECT_NE(dumps[1]["scene"], "Russia");
  EXPECT_FALSE(dumps[1]["store"]["ints"].contains("OpenBuildID_" + std::to_string(russia_.landmarks[0].IdBuild) +
                                                  "LevelID_" + std::to_string(russia_.levelId)));
}

// The level's figure groups join the pool from their building on and announce themselves until acknowledged: none on
// the first landmark, the first group on the second, both on the fourth; acknowledged, a group still joins but is not
// announced again.
TEST_F(LevelSceneTest, NewFigureGroupsJoinThePoolFromTheirBuildingAndAreAnnouncedOnce) {
  const auto kinds = [](const json& listing) {
    std::set<std::string> found;
    for (const json& entry : listing) found.insert(entry["kind"].get<std::string>());
    return found;
  };
  struct Case {
    const char* name;
    int landmark;
    bool announced;
    bool firstGroup, secondGroup;  // in the pool
  };
  ASSERT_GE(russia_.landmarks.size(), 4u);
  const Case cases[] = {
      {"the first landmark", 0, false, false, false},
      {"the second landmark", 1, true, true, false},
      {"the second landmark again, acknowledged", 1, false, true, false},
      {"the fourth landmark", 3, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(russia_.landmarks[static_cast<std::size_t>(c.landmark)].IdBuild, c.landmark + 1);
    out_.str("");
    const std::string acknowledge = c.announced ? "tap NewFigureOkBtn\nframes 1\n" : "";
    ASSERT_EQ(RunResumed(c.landmark, 2, 2, "dump\nfigures\n" + acknowledge + "dump\n", 40, 0, FreshInstall()), 0)
        << err_.str();
    const auto lines = Dumps();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Shown(lines[0], "PanelNewFigure"), c.announced);
    EXPECT_EQ(Text(lines[0], "NewFigureTitle"), c.announced ? "New figures!" : "");
    const std::set<std::string> pool = kinds(lines[1]);
    EXPECT_TRUE(pool.count("Single"));
    EXPECT_EQ(pool.count("S0") + pool.count("Z90"), c.firstGroup ? 2u : 0u);
    EXPECT_EQ(pool.count("Line5H") + pool.count("LargeCorner270"), c.secondGroup ? 2u : 0u);
    EXPECT_FALSE(Shown(lines[2], "PanelNewFigure"));
    EXPECT_EQ(lines[2]["store"]["ints"].value("NewFigure1", 0), c.firstGroup ? 1 : 0);
    EXPECT_EQ(lines[2]["store"]["ints"].value("NewFigure2", 0), c.secondGroup ? 1 : 0);
  }
}

// The end-of-landmark panel posts the time to the landmark's own leaderboard (its identifier kept once, in the
// leaderboard settings) and shows the rank there; the country-complete panel shows the rank on the country's.
TEST_F(LevelSceneTest, TheLevelPanelsShowTheRankOnTheirLeaderboards) {
  const std::string landmarkBoard = LeaderboardId("leaderboard_the_tsar_bell");
  ASSERT_FALSE(landmarkBoard.empty());
  EXPECT_EQ(russia_.landmarks[0].Info.IdLeaderBoard, landmarkBoard);
  EXPECT_EQ(russia_.idLeaderBoard, LeaderboardId("leaderboard_russia"));
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("frames 5\ndump\n")), 0) << err_.str();
  json dump = Last();
  EXPECT_TRUE(Shown(dump, "PanelInfoBuild"));
  bool postedThere = false;
  for (const json& line : dump["log"])
    postedThere = postedThere || line["text"].get<std::string>().find(" reported to " + landmarkBoard) != std::string::npos;
  EXPECT_TRUE(postedThere);
  EXPECT_EQ(Text(dump, "YouRankText"), "Your rank: 1");

  out_.str("");
  const int last = static_cast<int>(russia_.landmarks.size()) - 1;
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream install(Install());
              if (int failed = runner.Run(install)) return failed;
              WriteSave(last, 1, 30);
              std::istringstream load("load Russia\nframes 2\n");
              if (int failed = runner.Run(load)) return failed;
              // The player has a height on the country's leaderboard from an earlier game.
              if (!GamesServiceManager::Instance) return 3;
              GamesServiceManager::Instance->SetScoreToLeaderBoard(120, russia_.idLeaderBoard);
              std::istringstream rest(EndPanelThen("tap JumpBuildBtn\nwait 4.5\nframes 3\ndump\n"));
              return runner.Run(rest);
            }),
            0)
      << err_.str();
  dump = Last();
  EXPECT_TRUE(Shown(dump, "PanelEndLevel"));
  EXPECT_EQ(Text(dump, "RankLevelCompleteText"), "Your rank: 1");
}

// Each landmark set up is reported to analytics with the scene and its place in the level.
TEST_F(LevelSceneTest, EveryLandmarkSetUpIsReportedToAnalytics) {
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("tap JumpBuildBtn\nwait 4.5\n")), 0) << err_.str();
  EXPECT_EQ(AnalyticsEvents("Build_Level"), (std::vector<std::string>{R"({"Active_Build":"RussiaBuild_ID 0"})",
                                                                    R"({"Active_Build":"RussiaBuild_ID 1"})"}));
}

// Leaving during the jump, by the pause panel's menu button, the background or closing the app, saves the level as it
// stands once the jump lands: the next landmark at its start. Coming back plays that landmark; the finished one's
// panel does not come back and no time is recorded or posted.
TEST_F(LevelSceneTest, LeavingDuringTheJumpSavesTheNextLandmarkAndRecordsNoTime) {
  const RotationObject& second = russia_.landmarks[1];
  struct Case {
    const char* name;
    const char* leave;
  };
  for (const Case& c : {Case{"menu button", "tap PauseBtn\nframes 1\ntap MenuBtn\nframes 2\n"},
                        Case{"background", "app pause\n"}, Case{"quit", "app quit\n"}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    out_.str("");
    ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("dump\ntap JumpBuildBtn\nwait 1\n" + std::string(c.leave) + "dump\n")),
              0)
        << err_.str();
    auto dumps = Dumps();
    ASSERT_GE(dumps.size(), 1u);
    const std::string bestTimes = BestTimes(dumps[0]);
    ASSERT_FALSE(bestTimes.empty()) << "the landmark's real completion is recorded";
    const std::string saved = Files::ReadAllText((folder_ / "Russia.json").string()).value_or("");
    const json record = json::parse(saved.substr(saved.find('{')));
    EXPECT_EQ(record["indexBuild"], 1);
    EXPECT_EQ(record["currentStep"], second.StepRotation);
    EXPECT_FALSE(record["isGameOver"].get<bool>());
    EXPECT_LT(record["timeGame"].get<float>(), 2) << "the next landmark's timer, begun at the press";

    out_.str("");
    ASSERT_EQ(Run(Install() + "load Main\nframes 2\ntap PlayBtn\nframes 3\ndump\nwait 3\ndump\n"), 0) << err_.str();
    dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const json& dump : dumps) {
      EXPECT_EQ(dump["scene"], "Russia");
      EXPECT_FALSE(Shown(dump, "PanelInfoBuild"));
      EXPECT_FALSE(Posted(dump));
      EXPECT_EQ(BestTimes(dump), bestTimes);
    }
    EXPECT_EQ(dumps[0]["level"]["indexActive"], 1);
    EXPECT_EQ(dumps[0]["level"]["currentStep"], second.StepRotation);
    EXPECT_FALSE(dumps[0]["level"]["IsDisableTap"].get<bool>());
    EXPECT_NEAR(std::remainder(dumps[0]["level"]["sphereAngle"].get<float>() - russia_.landmarks[0].EndJumpRotation,
                               360.f),
                0, 0.01);
  }
}

// A country finished and left: its save holds no game, so Play replays from the map (the first landmark, as a
// replay) instead of reopening the last landmark's panel, and nothing is recorded.
TEST_F(LevelSceneTest, PlayOnAFinishedCountryReplaysFromTheMapAndRecordsNothing) {
  const int last = static_cast<int>(russia_.landmarks.size()) - 1;
  ASSERT_EQ(RunResumed(last, 1, 30, EndPanelThen("tap JumpBuildBtn\nwait 4.5\ndump\ntap EndLevelMenuBtn\nframes 2\n"
                                                 "dump\ntap PlayBtn\nframes 3\ndump\nwait 3\ndump\n")),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(Shown(dumps[0], "PanelEndLevel"));
  ASSERT_EQ(dumps[1]["scene"], "Main");
  const json saved = json::parse(dumps[1]["files"]["Russia.json"].get<std::string>());
  EXPECT_TRUE(saved["isGameOver"].get<bool>()) << "the finished country's save says so";
  const std::string bestTimes = BestTimes(dumps[1]);
  for (int i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dumps[i]["scene"], "Russia");
    EXPECT_EQ(dumps[i]["level"]["indexActive"], 0);
    EXPECT_FALSE(Shown(dumps[i], "PanelInfoBuild"));
    EXPECT_FALSE(Shown(dumps[i], "PanelEndLevel"));
    EXPECT_FALSE(Posted(dumps[i]));
    EXPECT_EQ(BestTimes(dumps[i]), bestTimes);
  }
  EXPECT_EQ(dumps[3]["files"]["Russia.json"], dumps[1]["files"]["Russia.json"]) << "the replay writes no save";
}

// The end panel shown again for a board saved with its landmark's floors done records nothing, even against a best
// time its time would beat: the completion was recorded when it happened.
TEST_F(LevelSceneTest, AReopenedEndPanelRecordsNothing) {
  const std::string key = russia_.landmarks[0].Info.NameKey + "BestTime";
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("app pause\ndump\n")), 0) << err_.str();
  out_.str("");
  ASSERT_EQ(Run(Install() + "set string " + key + " 00:10:00\nload Russia\nframes 5\ndump\n"), 0) << err_.str();
  const json reopened = Last();
  EXPECT_TRUE(Shown(reopened, "PanelInfoBuild"));
  EXPECT_FALSE(Posted(reopened));
  EXPECT_EQ(reopened["store"]["strings"][key], "00:10:00");
}

// From the continue press until the next landmark is shown the board takes no input, whatever panels open and close
// over it in between.
TEST_F(LevelSceneTest, TheBoardStaysOffDuringTheJumpWhateverPanelsOpenAndClose) {
  ASSERT_EQ(RunResumed(0, 1, 2, EndPanelThen("tap JumpBuildBtn\nframes 2\ntap PauseBtn\nframes 1\ntap ContinueBtn\n"
                                             "frames 1\ndump\ntap CoinCounter\nframes 1\ntap CloseShopBtn\nframes 1\n"
                                             "dump\nkey back\nframes 1\nkey back\nframes 1\ndump\nwait 4\ndump\n")),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(dumps[i]["level"]["isJumping"].get<bool>());
    EXPECT_TRUE(dumps[i]["level"]["IsDisableTap"].get<bool>());
  }
  EXPECT_FALSE(dumps[3]["level"]["isJumping"].get<bool>());
  EXPECT_EQ(dumps[3]["level"]["indexActive"], 1);
  EXPECT_FALSE(dumps[3]["level"]["IsDisableTap"].get<bool>()) << "the next landmark is shown: the board is back";
}

}  // namespace
}  // namespace sky

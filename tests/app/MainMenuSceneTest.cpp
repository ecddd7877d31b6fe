// The main menu through the runner: the world map's first-run keys, swipes and buttons between countries, the lock,
// Play, the landmark panel, the back key and the rating games.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "tests/app/InProcessGameTest.h"
#include "world/LevelController.h"
#include "world/LevelManager.h"
#include "world/WorldData.h"

namespace sky {
namespace {

using nlohmann::json;

// What the level holder carried into the scene that was loaded.
struct LevelHolder {
  int CurrentLevelID = 0;
  std::string SceneName;
  bool isLoadBuilLevel = false;
  float LoadRotationLevel = 0;
  int LoadFloor = 0;
  int IDBuild = 0;
  bool isOnlyLevelGame = false;
};

class MainMenuSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    // The country scenes, as empty stand-ins: the menu's part ends when one of them loads.
    testScenes_ = [] {
      for (const char* country : {"Russia", "GreatBritain"}) SceneManager::Register(country, [](Scene&) {});
    };
  }

  static std::string Menu(const std::string& setUp = "") {
    return "start\nset bool isTutorial true\n" + setUp + "load Main\nframes 2\n";
  }
  static std::string Built(int level, int count) {
    std::string keys;
    for (int id = 1; id <= count; ++id)
      keys += "set bool OpenBuildID_" + std::to_string(id) + "LevelID_" + std::to_string(level) + " true\n";
    return keys;
  }
  // A drag over the globe, away from every button.
  static std::string Swipe(int dx, int dy = 0) {
    return "press 270 560\nrelease " + std::to_string(270 + dx) + " " + std::to_string(560 + dy) + "\n";
  }

  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string Text(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget].value("text", "") : "";
  }
  static int Count(const json& sounds, const std::string& name) {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
  }

  // Runs the script and keeps what the level holder holds at its end.
  LevelHolder RunKeepingHolder(const std::string& script) {
    LevelHolder held;
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream in(script);
      const int result = runner.Run(in);
      if (const LevelManager* m = LevelManager::Instance.get())
        held = {m->CurrentLevelID, m->SceneName,  m->isLoadBuilLevel, m->LoadRotationLevel,
                m->LoadFloor,      m->IDBuild,    m->isOnlyLevelGame};
      return result;
    });
    EXPECT_EQ(code, 0) << err_.str();
    return held;
  }

  static const WorldData& Shipped() {
    static const WorldData world = [] {
      const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kWorldDataFile);
      return ReadWorldData(text.value_or("")).value;
    }();
    return world;
  }
};

TEST_F(MainMenuSceneTest, AFirstRunOpensOnRussiaWithNothingBuiltAndStoresTheFirstLevel) {
  ASSERT_EQ(Run("start\nwait 3.1\nframes 1\ndump\n"), 0) << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["scene"], "Main");
  EXPECT_EQ(dump["store"]["ints"]["CurrentLevel"], 1);
  EXPECT_EQ(dump["store"]["ints"]["OpenLevelID_1"], 1);
  EXPECT_FALSE(dump["store"]["ints"].contains("OpenLevelID_2"));
  EXPECT_EQ(Text(dump, "LevelName"), "Russia");
  EXPECT_EQ(Text(dump, "LevelCount"), "0/" + std::to_string(Shipped().levels[0].BuildLevels.size()));
  EXPECT_FALSE(Shown(dump, "LockBody"));
  EXPECT_TRUE(Shown(dump, "PlayBtn"));
  EXPECT_TRUE(Shown(dump, "RateGameBtn"));
  EXPECT_FALSE(Shown(dump, "PanelExit"));
  EXPECT_TRUE(dump["files"].contains("Russia.json")) << "the shown level's save is read, made fresh when missing";
}

// A drag is a swipe from 100 pixels on, and only a mostly horizontal one; left shows the next level, right the
// previous, each wrapping round the two levels.
TEST_F(MainMenuSceneTest, SwipesOfAHundredPixelsTurnToTheNextOrPreviousLevel) {
  struct Case {
    int startLevel, dx, dy;
    const char* shown;
  };
  const Case cases[] = {
      {1, -99, 0, "Russia"},         {1, -100, 0, "Great Britain"}, {1, 99, 0, "Russia"},
      {1, 100, 0, "Great Britain"},  {2, -100, 0, "Russia"},        {2, 100, 0, "Russia"},
      {1, 0, -300, "Russia"},        {1, -120, 120, "Russia"},      {1, -130, 120, "Great Britain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startLevel) + ": " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
    out_.str("");
    // The cases share one data folder: the rating prompt, due on every third start of the menu, is answered.
    const std::string setUp = "set bool RateGame true\nset bool OpenLevelID_2 true\nset int CurrentLevel " +
                              std::to_string(c.startLevel) + "\n";
    ASSERT_EQ(Run(Menu(setUp) + "dump\n" + Swipe(c.dx, c.dy) + "frames 1\ndump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Text(dumps[1], "LevelName"), c.shown);
    const bool turned = Text(dumps[0], "LevelName") != c.shown;
    EXPECT_EQ(Count(dumps[1]["sounds"], "Swipe"), turned ? 1 : 0);
  }
}

TEST_F(MainMenuSceneTest, ASwipeDuringTheGlobeTurnOnlyTaps) {
  const std::string script = Menu("set bool OpenLevelID_2 true\n") + "dump\n" + Swipe(-150) +
                             "wait 1\ndump\n" + Swipe(-150) + "frames 1\ndump\n"  // still turning
                             "wait 1\n" + Swipe(-150) + "frames 1\ndump\n";       // the turn has ended
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(Text(dumps[1], "LevelName"), "Great Britain");
  EXPECT_EQ(Text(dumps[2], "LevelName"), "Great Britain");
  EXPECT_EQ(Count(dumps[2]["sounds"], "Tap"), 1);
  EXPECT_EQ(Count(dumps[2]["sounds"], "Swipe"), 0);
  EXPECT_EQ(Text(dumps[3], "LevelName"), "Russia");
  EXPECT_EQ(Count(dumps[3]["sounds"], "Swipe"), 1);
}

// The globe makes a half turn over two seconds, the full angle travelled, and ends facing the new country.
TEST_F(MainMenuSceneTest, TheGlobeTurnsHalfRoundInTwoSeconds) {
  float midway = 0, end = 0, back = 0;
  const int code = RunWith([&](ScenarioRunner& runner) {
    const auto run = [&runner](const std::string& script) {
      std::istringstream in(script);
      return runner.Run(in);
    };
    if (run(Menu("set bool OpenLevelID_2 true\n") + Swipe(-150) + "wait 1\n") != 0) return 1;
    LevelController* map = runner.app().engine().FindObjectOfType<LevelController>();
    if (!map || !map->currenPlanet) return 1;
    midway = map->currenPlanet->transform().eulerAngles().y;
    if (run("wait 1.1\n") != 0) return 1;
    end = map->currenPlanet->transform().eulerAngles().y;
    if (run(Swipe(150) + "wait 2.1\n") != 0) return 1;
    back = map->currenPlanet->transform().eulerAngles().y;
    return 0;
  });
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_GT(midway, 90.0f);
  EXPECT_LT(midway, 179.0f);
  EXPECT_NEAR(end, Shipped().levels[1].angleLevel, 0.01f);
  EXPECT_NEAR(std::fmod(back + 360.0f, 360.0f), 0.0f, 0.01f);
}

// The arrows do what the swipes do.
TEST_F(MainMenuSceneTest, TheArrowButtonsTurnTheGlobeToo) {
  ASSERT_EQ(Run(Menu() + "tap NextLevelBtn\nwait 2.1\ndump\ntap PrevLevelBtn\nwait 2.1\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Text(dumps[0], "LevelName"), "Great Britain");
  EXPECT_EQ(Text(dumps[1], "LevelName"), "Russia");
}

// A locked country can be looked at: its name and the lock show, Play starts nothing and the stored level stays the
// last unlocked one shown, which the menu shows again when it comes back.
TEST_F(MainMenuSceneTest, ALockedLevelShowsItsLockAndPlayDoesNothing) {
  const std::string script = Menu() + Swipe(-150) + "frames 1\ndump\ntap PlayBtn\nframes 2\ndump\nload Main\nframes 2\ndump\n";
  const LevelHolder held = RunKeepingHolder(script);
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(Text(dumps[0], "LevelName"), "Great Britain");
  EXPECT_TRUE(Shown(dumps[0], "LockBody"));
  EXPECT_EQ(Text(dumps[0], "LevelCount"), "0/" + std::to_string(Shipped().levels[1].BuildLevels.size()));
  EXPECT_EQ(dumps[0]["store"]["ints"]["CurrentLevel"], 1);
  EXPECT_EQ(dumps[1]["scene"], "Main") << "no scene is loaded for a locked level";
  EXPECT_EQ(Count(dumps[1]["sounds"], "Tap"), 1);
  EXPECT_EQ(Text(dumps[2], "LevelName"), "Russia");
  EXPECT_FALSE(Shown(dumps[2], "LockBody"));
  EXPECT_FALSE(held.isLoadBuilLevel);
}

TEST_F(MainMenuSceneTest, PlayWithTwoLandmarksBuiltStartsTheThirdFromItsOwnStart) {
  const LevelHolder held = RunKeepingHolder(Menu(Built(1, 2)) + "dump\ntap PlayBtn\nframes 2\ndump\n");
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Text(dumps[0], "LevelCount"), "2/" + std::to_string(Shipped().levels[0].BuildLevels.size()));
  EXPECT_EQ(dumps[1]["scene"], "Russia");
  const WorldLandmark& third = Shipped().levels[0].BuildLevels[2];
  EXPECT_EQ(held.SceneName, "Russia");
  EXPECT_TRUE(held.isLoadBuilLevel);
  EXPECT_FALSE(held.isOnlyLevelGame);
  EXPECT_EQ(held.IDBuild, 3);
  EXPECT_EQ(held.LoadFloor, third.StartFloorForLevel);
  EXPECT_FLOAT_EQ(held.LoadRotationLevel, third.StartRotationLevel);
  EXPECT_EQ(held.CurrentLevelID, 1);
}

// Once the next country's unlock key is stored, the map shows it open, stores it as the current level when shown and
// opens on it next time.
TEST_F(MainMenuSceneTest, TheNextCountryOpensOnceItsUnlockKeyIsStored) {
  const std::string script = Menu("set bool OpenLevelID_2 true\n") + Swipe(-150) + "frames 1\ndump\n" +
                             "tap PlayBtn\nframes 2\ndump\nload Main\nframes 2\ndump\n";
  const LevelHolder held = RunKeepingHolder(script);
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(Shown(dumps[0], "LockBody"));
  EXPECT_EQ(dumps[0]["store"]["ints"]["CurrentLevel"], 2);
  EXPECT_EQ(dumps[1]["scene"], "GreatBritain");
  EXPECT_EQ(Text(dumps[2], "LevelName"), "Great Britain");
  EXPECT_EQ(held.IDBuild, 1);
  EXPECT_EQ(held.CurrentLevelID, 2);
}

TEST_F(MainMenuSceneTest, LevelManagerMarksALandmarkOfTheCurrentLevelBuilt) {
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream in(Menu("set bool OpenLevelID_2 true\nset int CurrentLevel 2\n"));
    const int result = runner.Run(in);
    LevelManager::Instance->OpenBuildForLevel(3);
    std::istringstream dump("dump\n");
    return result + runner.Run(dump);
  });
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_EQ(Last()["store"]["ints"]["OpenBuildID_3LevelID_2"], 1);
}

// Stored values the map cannot show are read as absent: the first level again, never an index past the list.
TEST_F(MainMenuSceneTest, ABadStoredLevelFallsBackToTheFirst) {
  for (const char* stored : {"0", "-4", "3", "2147483647"}) {
    SCOPED_TRACE(stored);
    out_.str("");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const LevelHolder held =
        RunKeepingHolder(Menu(std::string("set int CurrentLevel ") + stored + "\n") + "dump\ntap PlayBtn\nframes 2\ndump\n");
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Text(dumps[0], "LevelName"), "Russia");
    EXPECT_EQ(dumps[0]["store"]["ints"]["CurrentLevel"], 1);
    EXPECT_EQ(dumps[1]["scene"], "Russia");
    EXPECT_EQ(held.IDBuild, 1);
  }
}

// Every landmark built: Play builds the first one again as a replay that leaves the level's progress alone.
TEST_F(MainMenuSceneTest, PlayOnACompleteLevelReplaysItsFirstLandmark) {
  const int all = static_cast<int>(Shipped().levels[0].BuildLevels.size());
  const LevelHolder held = RunKeepingHolder(Menu(Built(1, all)) + "tap PlayBtn\nframes 2\ndump\n");
  EXPECT_EQ(Last()["scene"], "Russia");
  EXPECT_EQ(held.IDBuild, 1);
  EXPECT_TRUE(held.isOnlyLevelGame);
  EXPECT_TRUE(held.isLoadBuilLevel);
}

TEST_F(MainMenuSceneTest, TheBackKeyOpensAndClosesTheExitPanelAndYesQuits) {
  ASSERT_EQ(Run(Menu() + "key back\nframes 1\ndump\nkey back\nframes 1\ndump\nkey back\nframes 1\n"
                         "tap ExitNoBtn\nframes 1\ndump\nkey back\nframes 1\ntap ExitYesBtn\nframes 1\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(Shown(dumps[0], "PanelExit"));
  EXPECT_FALSE(Shown(dumps[1], "PanelExit"));
  EXPECT_FALSE(Shown(dumps[2], "PanelExit"));
}

TEST_F(MainMenuSceneTest, TheRatingChoiceOpensOnItsButtonAndClosesOnAPressElsewhere) {
  ASSERT_EQ(Run(Menu() + "tap RateGameBtn\nframes 1\ndump\npress 270 900\nrelease 270 900\nframes 1\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "RateGame9Btn"));
  EXPECT_FALSE(Shown(dumps[0], "RateGameBtn"));
  EXPECT_TRUE(Shown(dumps[1], "RateGameBtn"));
  EXPECT_FALSE(Shown(dumps[1], "RateGame9Btn"));
}

// While the leaderboards are open the map takes no swipe; closing them gives it back.
TEST_F(MainMenuSceneTest, TheLeaderboardPanelHoldsTheMapStill) {
  ASSERT_EQ(Run(Menu("set bool OpenLevelID_2 true\n") + "tap LeaderboardBtn\nframes 1\n" + Swipe(-150) +
                "frames 1\ndump\ntap LeaderboardCloseBtn\nframes 1\n" + Swipe(-150) + "frames 1\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "LeaderBoardPanel"));
  EXPECT_FALSE(Shown(dumps[0], "PlayBtn"));
  EXPECT_EQ(Text(dumps[0], "LevelName"), "") << "the main panel is hidden";
  EXPECT_EQ(Text(dumps[1], "LevelName"), "Great Britain");
}

// A press made while a panel was open is not the start of a swipe once the panel has closed, nor is an older press.
TEST_F(MainMenuSceneTest, AReleaseCountsOnlyAfterItsOwnAcceptedPress) {
  const std::string script = Menu("set bool OpenLevelID_2 true\n") +
                             "press 270 560\nrelease 270 560\n"   // an accepted tap
                             "key back\nframes 1\n"               // the exit panel opens
                             "press 100 560\nkey back\nframes 1\n"  // a press while it is open; it closes
                             "release 100 560\nframes 1\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  EXPECT_EQ(Text(Last(), "LevelName"), "Russia");
  EXPECT_FALSE(Shown(Last(), "PanelExit"));
}

// A turn's delayed globe swap and its tween belong to the menu and end with it.
TEST_F(MainMenuSceneTest, LeavingDuringAGlobeTurnLeavesNothingRunning) {
  ASSERT_EQ(Run(Menu() + Swipe(-150) + "frames 1\nload RatingGame\nframes 150\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Last()["scene"], "RatingGame");
}

// The built landmarks stand on the globe; a press on one opens its panel, whose play button replays that landmark.
TEST_F(MainMenuSceneTest, ASwipeThatStartsOnALandmarkTurnsTheGlobeAndOpensNoPanel) {
  struct Case {
    const char* what;
    int dx;
    bool opens;
  };
  const Case cases[] = {{"a tap that shakes a little", 6, true}, {"a swipe to the next country", -160, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out_.str("");
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream setUp(Menu(Built(1, 2)) + "key back\nframes 1\nkey back\nframes 1\n");
      if (runner.Run(setUp) != 0) return 1;
      LevelController* map = runner.app().engine().FindObjectOfType<LevelController>();
      if (!map || map->Levels.empty()) return 1;
      const Vector3 at = Camera::main->WorldToScreenPoint(map->Levels[0].BuildLevels[1].Build->transform().position());
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y) + 12;
      std::istringstream swipe("press " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
                               std::to_string(x + c.dx / 2) + " " + std::to_string(y) + "\nrelease " +
                               std::to_string(x + c.dx) + " " + std::to_string(y) + "\nframes 1\ndump\n");
      return runner.Run(swipe);
    });
    ASSERT_EQ(code, 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(Shown(dumps[0], "PanelBuildInfo"), c.opens);
  }
}

TEST_F(MainMenuSceneTest, ABuiltLandmarkOnTheGlobeOpensItsPanelAndReplaysIt) {
  LevelHolder held;
  bool shownAsBuilt[3] = {};
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(Menu(Built(1, 2)));
    if (runner.Run(setUp) != 0) return 1;
    LevelController* map = runner.app().engine().FindObjectOfType<LevelController>();
    if (!map || map->Levels.empty()) return 1;
    for (int i = 0; i < 3; ++i) shownAsBuilt[i] = map->Levels[0].BuildLevels[i].Build->activeSelf();
    const Vector3 at = Camera::main->WorldToScreenPoint(map->Levels[0].BuildLevels[1].Build->transform().position());
    const std::string pressOn = "press " + std::to_string(at.x) + " " + std::to_string(at.y + 12) + "\nrelease " +
                                std::to_string(at.x) + " " + std::to_string(at.y + 12) + "\nframes 1\n";
    std::istringstream play("key back\nframes 1\n" + pressOn + "dump\nkey back\nframes 1\n" + pressOn +
                            "dump\ntap LoadSceneBtn\nframes 2\ndump\n");
    const int result = runner.Run(play);
    if (const LevelManager* m = LevelManager::Instance.get())
      held = {m->CurrentLevelID, m->SceneName, m->isLoadBuilLevel, m->LoadRotationLevel, m->LoadFloor, m->IDBuild,
              m->isOnlyLevelGame};
    return result;
  });
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_TRUE(shownAsBuilt[0]);
  EXPECT_TRUE(shownAsBuilt[1]);
  EXPECT_FALSE(shownAsBuilt[2]) << "an unbuilt landmark stays hidden";
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(Shown(dumps[0], "PanelBuildInfo")) << "nothing opens while the exit panel is up";
  EXPECT_TRUE(Shown(dumps[1], "PanelBuildInfo"));
  EXPECT_EQ(Text(dumps[1], "NameBuild"), "Lenin's Mausoleum");
  EXPECT_EQ(dumps[2]["scene"], "Russia");
  const WorldLandmark& second = Shipped().levels[0].BuildLevels[1];
  EXPECT_TRUE(held.isOnlyLevelGame);
  EXPECT_TRUE(held.isLoadBuilLevel);
  EXPECT_EQ(held.IDBuild, 2);
  EXPECT_EQ(held.LoadFloor, second.StartFloorForLevel);
  EXPECT_FLOAT_EQ(held.LoadRotationLevel, second.StartRotationLevel);
  // The replay is reported to analytics by the landmark's name.
  std::ifstream analytics(folder_ / "analytics.jsonl");
  std::vector<std::string> replays;
  for (std::string line; std::getline(analytics, line);) {
    const json entry = json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("event", "") == "LoadFastLevel") replays.push_back(entry["parameters"].dump());
  }
  EXPECT_EQ(replays, std::vector<std::string>{R"({"LevelName":")" + second.KeyNameBuild + "\"}"});
}

}  // namespace
}  // namespace sky

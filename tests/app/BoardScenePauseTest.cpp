// The pause panel and the back key of the board scenes, and the restart of a lost game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/InProcessGameTest.h"
#include "platform/files/Files.h"
#include "world/GameController.h"
#include "world/LevelManager.h"
#include "world/PanelInfo.h"
#include "world/PauseController.h"
#include "world/RotateController.h"
#include "world/WorldData.h"

namespace sky {
namespace {

using nlohmann::json;

GameObject* ShownPanel(Scene& scene, Transform& canvas, const char* name, bool active) {
  GameObject* panel = scene.CreateObject(name, &canvas);
  panel->AddComponent<RectTransform>();
  panel->AddComponent<Image>();
  panel->SetActive(active);
  return panel;
}

// A level scene's pause controller next to its end-of-landmark panel, shown or not.
void BuildPanelScene(Scene& scene, bool landmarkPanelShown) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* controllers = scene.CreateObject("Controllers");
  auto& info = controllers->AddComponent<PanelInfo>();
  info.PanelOpen = ShownPanel(scene, canvas->transform(), "PanelOpen", landmarkPanelShown);
  controllers->AddComponent<PauseController>().PanelPause =
      ShownPanel(scene, canvas->transform(), "PanelPause", false);
}

class BoardScenePauseTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    testScenes_ = [this] {
      SceneManager::Register("LandmarkPanelShown", [](Scene& s) { BuildPanelScene(s, true); });
      SceneManager::Register("LandmarkPanelHidden", [](Scene& s) { BuildPanelScene(s, false); });
      // A level scene reduced to its building sequence, at the landmark index the test gives it.
      SceneManager::Register("Russia", [this](Scene& s) {
        s.CreateObject("Sequence")->AddComponent<RotateController>().indexActive = landmarkIndex_;
      });
    };
  }
  int landmarkIndex_ = 0;
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string Checkerboard(int size = 9) {
    std::string cells;
    for (int z = 0; z < size; ++z)
      for (int x = z % 2; x < size; x += 2) cells += "autoplant " + std::to_string(x) + " " + std::to_string(z) + "\n";
    return cells;
  }
};

// The rating games have no play timer, building map or end-of-landmark panel: the back key pauses and continues all
// the same, also over the countdown of a lost game, and never reaches what is not there.
TEST_F(BoardScenePauseTest, TheBackKeyInARatingGameTogglesThePauseAndNeverCrashes) {
  for (const std::string scene : {"RatingGame", "RatingGame7x7"}) {
    SCOPED_TRACE(scene);
    out_.str("");
    const std::string script = "start\nset bool isTutorial true\nload " + scene + "\nframes 2\n" +
                               "key back\nframes 1\ndump\nkey back\nframes 1\ndump\n"
                               "offer Square3 Square3 Square3\n" + Checkerboard(scene == "RatingGame" ? 9 : 7) +
                               "frames 2\nkey back\nframes 1\ndump\nkey back\nkey back\nkey back\nkey back\nframes 3\n"
                               "tap MenuBtn\nframes 2\ndump\n";
    ASSERT_EQ(Run(script), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(Shown(dumps[0], "PanelPause"));
    EXPECT_FALSE(Shown(dumps[1], "PanelPause"));
    EXPECT_TRUE(Shown(dumps[2], "PanelPause")) << "the back key pauses over the countdown too";
    EXPECT_EQ(dumps[3]["scene"], "Main");
  }
}

// The back key over the countdown of a lost board pauses the countdown too: the game does not end behind the pause
// panel, and continuing lets the countdown run out.
TEST_F(BoardScenePauseTest, ThePausePanelOverTheCountdownHoldsTheCountdown) {
  const std::string script = "start\nset bool isTutorial true\nload RatingGame\nframes 2\n"
                             "offer Square3 Square3 Square3\n" + Checkerboard() +
                             "frames 2\nwait 1\nkey back\nframes 1\ndump\nwait 10\ndump\nkey back\nframes 1\ndump\n"
                             "wait 8\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(Shown(dumps[0], "PanelPause"));
  EXPECT_TRUE(Shown(dumps[1], "PreGameOverPanel")) << "ten seconds paused: the countdown has waited";
  EXPECT_FALSE(Shown(dumps[1], "PanelGameOver"));
  EXPECT_EQ(dumps[1]["ui"]["PreGameOverTimer"]["text"], dumps[0]["ui"]["PreGameOverTimer"]["text"]);
  EXPECT_FALSE(Shown(dumps[2], "PanelPause"));
  EXPECT_TRUE(Shown(dumps[2], "PreGameOverPanel"));
  EXPECT_TRUE(Shown(dumps[3], "PanelGameOver")) << "continued, the countdown runs out";
}

// The end-of-landmark panel holds a finished landmark that is not yet marked built: the back key leaves it alone.
TEST_F(BoardScenePauseTest, TheBackKeyDoesNothingWhileTheLandmarkPanelIsShown) {
  ASSERT_EQ(Run("start\nload LandmarkPanelShown\nframes 2\nkey back\nframes 1\ndump\n"
                "load LandmarkPanelHidden\nframes 2\nkey back\nframes 1\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelOpen"));
  EXPECT_FALSE(Shown(dumps[0], "PanelPause"));
  EXPECT_TRUE(Shown(dumps[1], "PanelPause"));
}

// In a level scene the restart begins the landmark being built again from its own start floors and angle; an index
// past the level's landmarks (a damaged save) restarts the last one.
TEST_F(BoardScenePauseTest, ARestartInALevelSceneBeginsTheCurrentLandmarkAgain) {
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kWorldDataFile);
  ASSERT_TRUE(text);
  const WorldData world = ReadWorldData(*text).value;
  const std::vector<WorldLandmark>& russia = world.levels[0].BuildLevels;
  struct Case {
    int index;
    std::size_t restarted;
  };
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{42, russia.size() - 1}, Case{-3, 0}}) {
    SCOPED_TRACE(c.index);
    landmarkIndex_ = c.index;
    LevelManager held;
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream start("start\nload Russia\nframes 2\n");
      if (runner.Run(start) != 0) return 1;
      GameController::Restart();
      std::istringstream after("frames 2\n");
      const int result = runner.Run(after);
      held.isLoadBuilLevel = LevelManager::Instance->isLoadBuilLevel;
      held.IDBuild = LevelManager::Instance->IDBuild;
      held.LoadFloor = LevelManager::Instance->LoadFloor;
      held.LoadRotationLevel = LevelManager::Instance->LoadRotationLevel;
      return result;
    });
    ASSERT_EQ(code, 0) << err_.str();
    const WorldLandmark& landmark = russia[c.restarted];
    EXPECT_TRUE(held.isLoadBuilLevel);
    EXPECT_EQ(held.IDBuild, landmark.IDBuild);
    EXPECT_EQ(held.LoadFloor, landmark.StartFloorForLevel);
    EXPECT_FLOAT_EQ(held.LoadRotationLevel, landmark.StartRotationLevel);
  }
}

// A restart after the game is lost is a new game: the board saved before the loss (on a pause of the app) does not
// come back, and the file says no game is in progress.
TEST_F(BoardScenePauseTest, ARestartAfterALostGameStartsOnAnEmptyBoard) {
  const std::string script = "start\nset bool isTutorial true\nload RatingGame\nframes 2\n"
                             "autoplant 0 0\nautoplant 2 0\nframes 30\napp pause\napp resume\n"
                             "offer Square3 Square3 Square3\n" + Checkerboard() +
                             "frames 2\ndump\nkey back\nframes 1\ntap RestartBtn\nframes 3\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PreGameOverPanel")) << "the game is lost";
  EXPECT_NE(dumps[0]["files"]["RatingGame.json"].get<std::string>().find("\"isGameOver\":false"), std::string::npos)
      << "the save still holds the board from before the loss";
  EXPECT_EQ(dumps[1]["scene"], "RatingGame");
  EXPECT_TRUE(dumps[1]["board"]["firsFloor"].empty());
  EXPECT_FALSE(Shown(dumps[1], "PreGameOverPanel"));
  EXPECT_NE(dumps[1]["files"]["RatingGame.json"].get<std::string>().find("\"isGameOver\":true"), std::string::npos);
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// The board's rules as a player meets them in the real rating scenes, driven through the scenario commands.
class RatingGameRulesTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    InputController::SelectedFigured = nullptr;
  }
  void TearDown() override {
    InputController::SelectedFigured = nullptr;
    InProcessGameTest::TearDown();
  }

 public:  // the set-up helpers also build the case tables
  // Past the tutorial, in the scene, with single cubes offered so that no set-up loses the game by chance.
  static std::string Start(const std::string& scene = "RatingGame") {
    return "set bool isTutorial true\nstart " + scene + "\nframes 2\noffer Single Single Single\n";
  }
  static std::string Plant(int column, int row, int material = 0) {
    return "autoplant " + std::to_string(column) + " " + std::to_string(row) +
           (material ? " " + std::to_string(material) : "") + "\n";
  }
  static std::string FullRow(int row, int columns = 9, int material = 0) {
    std::string script;
    for (int c = 0; c < columns; ++c) script += Plant(c, row, material);
    return script + "wait 1.5\n";  // swept into full-line cubes
  }
  // Every other cell of rows from..8 taken: no 2 by 2 square fits on the current floor.
  static std::string Checker(int fromRow) {
    std::string script;
    for (int z = fromRow; z < 9; ++z)
      for (int x = z % 2; x < 9; x += 2) script += Plant(x, z);
    return script;
  }
 protected:
  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::vector<json> Cells(const json& floor) {
    std::vector<json> cells;
    for (const json& cube : floor) cells.push_back(cube["cell"]);
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  static std::vector<json> CellsWhere(const json& floor, const char* flag) {
    std::vector<json> cells;
    for (const json& cube : floor)
      if (cube[flag].get<bool>()) cells.push_back(cube["cell"]);
    std::sort(cells.begin(), cells.end());
    return cells;
  }
 public:
  static std::vector<json> Row(int row, std::initializer_list<int> columns) {
    std::vector<json> cells;
    for (int c : columns) cells.push_back(json::array({c, row}));
    std::sort(cells.begin(), cells.end());
    return cells;
  }
 protected:
  // Writes the scene's board save as the game would find it in its data folder.
  void WriteSave(const std::string& scene, const std::string& text) const {
    std::ofstream(folder_ / (scene + ".json"), std::ios::binary) << "\xEF\xBB\xBF" << text;
  }
};

struct DropCase {
  const char* name;
  std::string setUp;
  const char* offer;
  const char* drag;
  std::vector<json> firstFloor;   // cells of the current floor afterwards
  std::vector<json> secondFloor;  // cells of the next floor afterwards
  std::vector<json> covered;      // current-floor cells marked isUp
  std::size_t offered;            // figures left in the slots
};

std::vector<DropCase> DropCases() {
  using T = RatingGameRulesTest;
  const auto rowZero = T::Row(0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  const auto rowOne = T::Row(1, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  return {
      {"a 3-cube figure on three free cells", "", "Line3H Single Single", "0 2 4", T::Row(4, {2, 3, 4}), {}, {}, 2},
      {"a figure over a taken plain cube goes back", T::Plant(3, 4), "Line3H Single Single", "0 2 4", T::Row(4, {3}),
       {}, {}, 3},
      {"a figure on uncovered full-line cubes joins the next floor and covers them", T::FullRow(0),
       "Line3H Single Single", "0 2 0", rowZero, T::Row(0, {2, 3, 4}), T::Row(0, {2, 3, 4}), 2},
      {"mixed: the first cube on a full-line cube, the second over a free cell", T::FullRow(0), "Line2V Single Single",
       "0 2 0", rowZero, {}, {}, 3},
      {"mixed: the first cube over a free cell, the second on a full-line cube", T::FullRow(1), "Line2V Single Single",
       "0 2 0", rowOne, {}, {}, 3},
      {"mixed: one cube on a covered full-line cube", T::FullRow(0) + T::Plant(8, 0), "Line2H Single Single", "0 7 0",
       rowZero, T::Row(0, {8}), T::Row(0, {8}), 3},
  };
}

TEST_F(RatingGameRulesTest, AFigureIsLaidWhollyOnOneFloorOrGoesBackToItsSlotAtSlotScale) {
  for (const DropCase& c : DropCases()) {
    SCOPED_TRACE(c.name);
    out_.str("");
    const std::string script =
        Start() + c.setUp + "offer " + c.offer + "\ndrag " + c.drag + "\nwait 0.5\ndump\n";
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream in(script);
      const int result = runner.Run(in);
      for (const Ref<GameObject>& figure : FigureSpawner::Instance->Spawnfigures)
        if (figure) {
          EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f)) << figure->name;
        }
      EXPECT_FALSE(InputController::SelectedFigured);
      return result;
    });
    ASSERT_EQ(code, 0) << err_.str();
    const json dump = Last();
    EXPECT_EQ(Cells(dump["board"]["firsFloor"]), c.firstFloor);
    EXPECT_EQ(Cells(dump["board"]["secondFloor"]), c.secondFloor);
    EXPECT_EQ(CellsWhere(dump["board"]["firsFloor"], "isUp"), c.covered);
    EXPECT_EQ(dump["offered"].size(), c.offered);
  }
}

// A completed line ends in the floor check; the lose test follows it one second later, not before.
TEST_F(RatingGameRulesTest, TheLoseTestRunsOneSecondAfterTheFloorCheckOfACompletedLine) {
  std::string rowZero;
  for (int c = 0; c < 8; ++c) rowZero += Plant(c, 0);
  const std::string script = Start() + rowZero + Checker(1) + "offer Square3 Square3 Single\ndrag 2 8 0\n"
                             "wait 1.3\ndump\nwait 0.5\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["board"]["firsFloor"][0]["isFullLine"].get<bool>()) << "the row has been swept";
  EXPECT_FALSE(dumps[0]["board"]["isGameOver"].get<bool>());
  EXPECT_FALSE(Shown(dumps[0], "PreGameOverPanel"));
  EXPECT_TRUE(dumps[1]["board"]["isGameOver"].get<bool>());
  EXPECT_TRUE(Shown(dumps[1], "PreGameOverPanel"));
}

TEST_F(RatingGameRulesTest, AFullFloorBecomesTheStoreyAndTheBoardStartsEmptyOneFloorUp) {
  std::string all;
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x)
      if (x != 8 || z != 8) all += Plant(x, z);
  ASSERT_EQ(Run(Start() + all + "wait 2\ndrag 0 8 8\nwait 3\ndump\n"), 0) << err_.str();
  const json board = Last()["board"];
  EXPECT_EQ(board["CountFloor"], 1);
  EXPECT_TRUE(board["firsFloor"].empty());
  EXPECT_TRUE(board["dict"].empty());
  for (const json& row : board["usedSpace"]) EXPECT_EQ(row, "000000000");
  EXPECT_FALSE(board["isGameOver"].get<bool>());
}

TEST_F(RatingGameRulesTest, ContinueEmptiesTheNextFloorAndALaterLossCountsDownAnew) {
  const std::string script = Start() + FullRow(0) + Plant(3, 0) + Plant(5, 0) + Checker(2) +
                             "offer Square3 Square3 Square3\nwait 9\ndump\n"
                             "tap LeaderboardCloseBtn\ntap ContinueForRewardBtn\nwait 6\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelGameOver"));
  EXPECT_EQ(dumps[0]["board"]["secondFloor"].size(), 2u);
  const json& board = dumps[1]["board"];
  EXPECT_TRUE(board["secondFloor"].empty());
  EXPECT_TRUE(CellsWhere(board["firsFloor"], "isUp").empty()) << "the full-line cubes are uncovered again";
  EXPECT_EQ(board["dict"], dumps[0]["board"]["dict"]) << "the current floor's cells stay taken";
  EXPECT_FALSE(Shown(dumps[1], "PanelGameOver"));
  EXPECT_TRUE(Shown(dumps[1], "PreGameOverPanel")) << "still no move for three 3 by 3 squares: the countdown again";
}

// The app paused and closed mid-game; the next run opens the scene first (as `--scene` does), after the start scene
// (as the runner's `start SCENE` does), or through the start scene's own timer.
TEST_F(RatingGameRulesTest, AGameClosedMidPlayResumesWithBothFloorsAndTheirMaterials) {
  struct Resume {
    const char* scene;
    int columns;
    bool firstScene;     // the app starts in the scene itself
    const char* reopen;  // the rest of the second run
  };
  const Resume cases[] = {
      {"RatingGame", 9, true, "frames 2\ndump\n"},
      {"RatingGame7x7", 7, true, "frames 2\ndump\n"},
      {"RatingGame", 9, false, "start RatingGame\nframes 2\ndump\n"},
      {"RatingGame7x7", 7, false, "start RatingGame7x7\nframes 2\ndump\n"},
      {"RatingGame", 9, false, "start\nwait 3.1\ntap RateGameBtn\ntap RateGame9Btn\nframes 2\ndump\n"},
      {"RatingGame7x7", 7, false, "start\nwait 3.1\ntap RateGameBtn\ntap RateGame7Btn\nframes 2\ndump\n"},
  };
  for (const Resume& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.firstScene ? " as the first scene: " : ": ") + c.reopen);
    out_.str("");
    const std::string play = Start(c.scene) + FullRow(0, c.columns, 3) + Plant(2, 0, 4) + Plant(1, 3, 2) +
                             "tap PauseBtn\ndump\napp pause\napp quit\n";
    ASSERT_EQ(Run(play), 0) << err_.str();
    const json before = Last()["board"];
    ASSERT_EQ(before["secondFloor"].size(), 1u);
    const int code = RunWith([&](ScenarioRunner& runner) {
      if (c.firstScene && !runner.app().Start(c.scene)) return 1;
      std::istringstream in(c.reopen);
      return runner.Run(in);
    });
    ASSERT_EQ(code, 0) << err_.str();
    const json after = Last();
    EXPECT_EQ(after["scene"], c.scene);
    EXPECT_EQ(after["board"]["firsFloor"], before["firsFloor"]);
    EXPECT_EQ(after["board"]["secondFloor"], before["secondFloor"]);
    EXPECT_EQ(after["board"]["dict"], before["dict"]);
    std::filesystem::remove(folder_ / (std::string(c.scene) + ".json"));
  }
}

TEST_F(RatingGameRulesTest, ALostGameIsNeverResumed) {
  struct Loss {
    const char* name;
    const char* afterLoss;
  };
  const Loss cases[] = {
      {"closed during the countdown", "frames 2\n"},
      {"closed at the game-over panel", "wait 9\n"},
  };
  for (const Loss& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    // Saved once mid-game, then lost.
    const std::string play = Start() + Plant(3, 4, 2) + "app pause\napp resume\n" +
                             "offer Square3 Square3 Square3\n" + Checker(0) + c.afterLoss + "app pause\napp quit\n";
    ASSERT_EQ(Run(play), 0) << err_.str();
    ASSERT_EQ(Run("start RatingGame\nframes 2\ndump\n"), 0) << err_.str();
    const json board = Last()["board"];
    EXPECT_TRUE(board["firsFloor"].empty());
    EXPECT_FALSE(board["isGameOver"].get<bool>());
    std::filesystem::remove(folder_ / "RatingGame.json");
  }
}

TEST_F(RatingGameRulesTest, TheTutorialIsNeverSaved) {
  ASSERT_EQ(Run("start RatingGame\nframes 2\nautoplant 4 4\napp pause\ndump\napp quit\n"), 0) << err_.str();
  const json dump = Last();
  ASSERT_TRUE(dump["board"]["isTutorial"].get<bool>());
  EXPECT_EQ(dump["files"]["RatingGame.json"].get<std::string>().find("\"IdMaterial\""), std::string::npos)
      << dump["files"]["RatingGame.json"];
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\nframes 2\ndump\n"), 0) << err_.str();
  EXPECT_TRUE(Last()["board"]["firsFloor"].empty());
}

TEST_F(RatingGameRulesTest, TheSevenBySevenBoardEndsAtItsSeventhCell) {
  struct Limit {
    const char* name;
    std::string script;
    int code;
    const char* usedRow;  // usedSpace row 6 afterwards, when the run goes on
  };
  const Limit cases[] = {
      {"a cube on the last cell", Plant(6, 6), 0, "0000001"},
      {"a cube past the last column", Plant(7, 6), 2, nullptr},
      {"a cube past the last row", Plant(0, 7), 2, nullptr},
      {"a line of three ending on the last cell", "offer Line3H Single Single\ndrag 0 4 6\n", 0, "0000111"},
      {"a line of three that would hang over the edge", "offer Line3H Single Single\ndrag 0 5 6\n", 2, nullptr},
      {"a full row of seven", FullRow(6, 7), 0, "1111111"},
  };
  for (const Limit& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(Run(Start("RatingGame7x7") + c.script + "wait 0.5\ndump\n"), c.code) << err_.str();
    if (!c.usedRow) continue;
    const json board = Last()["board"];
    ASSERT_EQ(board["usedSpace"].size(), 7u);
    EXPECT_EQ(board["usedSpace"][6], c.usedRow);
  }
  ASSERT_EQ(Run(Start("RatingGame7x7") + FullRow(6, 7) + "dump\n"), 0) << err_.str();
  const json last = Last();
  for (const json& cube : last["board"]["firsFloor"]) EXPECT_TRUE(cube["isFullLine"].get<bool>());
}

TEST_F(RatingGameRulesTest, ASaveClaimingAnImpossibleTowerGivesAFreshBoardAtOnce) {
  WriteSave("RatingGame", R"({"floor":2000000000,"FirstFloor":[{"position":{"x":0,"y":-1.2,"z":-8.5},"IdMaterial":1}]})");
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\nframes 2\ndump\n"), 0) << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["board"]["CountFloor"], 0);
  EXPECT_TRUE(dump["board"]["firsFloor"].empty());
  bool logged = false;
  for (const json& line : dump["log"]) logged = logged || line["text"].get<std::string>().find("is damaged") != std::string::npos;
  EXPECT_TRUE(logged) << dump["log"];
}

TEST_F(RatingGameRulesTest, TheDumpOfABoardSceneListsItsMembersInTheirFixedOrder) {
  ASSERT_EQ(Run(Start() + "dump\n"), 0) << err_.str();
  const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(out_.str());
  std::vector<std::string> keys;
  for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "store", "board", "offered", "ui", "clock",
                                            "notifications", "sounds", "audio", "log", "files"}));
}

}  // namespace
}  // namespace sky

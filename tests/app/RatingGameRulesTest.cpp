#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/Figure.h"
#include "board/GameOverController.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "platform/render/Camera.h"
#include "board/HeightRuler.h"
#include "board/AutoBuild.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "presentation/RewardEffects.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// The board's rules as a player meets them in the real rating scenes, driven through the scenario commands.
class RatingGameRulesTest : public testutil::InProcessGameTest {
 public:  // the set-up helpers also build the case tables
  // Past the tutorial, in the scene, with single cubes offered so that no set-up loses the game by chance.
  static std::string Start(const std::string& scene = "RatingGame") {
    // The stored isTutorial flag is true once the tutorial is over. Left unset, the board opens in
    // the tutorial and its dump shows isTutorial as true, so the flag has to be set before the
    // start command.
    return "set bool isTutorial true\nstart " + scene + "\nframes 2\noffer Single Single Single\n";
  }
  // A material of 0 leaves the third argument out of the command, so 0 cannot be asked for
  // explicitly.
  static std::string Plant(int column, int row, int material = 0) {
    return "autoplant " + std::to_string(column) + " " + std::to_string(row) +
           (material ? " " + std::to_string(material) : "") + "\n";
  }
  // The column count has to match the scene: on the 7 by 7 board the default of nine would plant
  // past the edge, which ends the run with code 2.
  static std::string FullRow(int row, int columns = 9, int material = 0) {
    std::string script;
    for (int c = 0; c < columns; ++c) script += Plant(c, row, material);
    return script + "wait 1.5\n";  // swept into full-line cubes
  }
  // Every other cell of rows from..8 taken: no 2 by 2 square fits on the current floor.
  static std::string Checker(int fromRow) {
    std::string script;
    // Row 1 starts at column 1 and row 2 at column 0, so the taken cells have an even sum of
    // column and row. Every 2 by 2 square within these rows holds two of them, yet no line is
    // completed.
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
    // A missing widget counts as not shown. The contains test comes first because looking up an
    // absent key in a const json is undefined.
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::vector<json> Cells(const json& floor) {
    std::vector<json> cells;
    for (const json& cube : floor) cells.push_back(cube["cell"]);
    // Sorting makes the result independent of the order in which cubes were laid. Arrays compare
    // element by element, so cells are ordered by column, then by row.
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
  // Builds expected cells as [column, row] in the same order as Cells, so both can be compared
  // directly: Row(4, {2, 3, 4}) gives [2,4], [3,4], [4,4].
  static std::vector<json> Row(int row, std::initializer_list<int> columns) {
    std::vector<json> cells;
    for (int c : columns) cells.push_back(json::array({c, row}));
    std::sort(cells.begin(), cells.end());
    return cells;
  }
 protected:
  // Writes the scene's board save as the game would find it in its data folder.
  void WriteSave(const std::string& scene, const std::string& text) const {
    // The text is preceded by a UTF-8 byte order mark, and binary mode keeps the bytes unchanged.
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    std::ofstream(folder_ / (scene + ".json"), std::ios::binary) << "\xEF\xBB\xBF" << text;
  }
};

struct DropCase {
  const char* name;
  std::string setUp;
  const char* offer;
  // Slot, column and row of the figure's first cube: "0 2 4" with a Line3H takes columns 2 to 4 of
  // row 4.
  const char* drag;
  std::vector<json> firstFloor;   // cells of the current floor afterwards
  std::vector<json> secondFloor;  // cells of the next floor afterwards
  std::vector<json> covered;      // current-floor cells marked isUp
  // Three figures are offered, so 2 means the dragged one was laid and 3 that it went back.
  std::size_t offered;            // figures left in the slots
};

std::vector<DropCase> DropCases() {
  using T = RatingGameRulesTest;
  const auto rowZero = T::Row(0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  const auto rowOne = T::Row(1, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  // In the mixed cases the figure spans cells that belong to different floors or are already
  // covered. Line2V at column 2, row 0 also needs row 1, so with only one of those rows full it
  // fits neither floor. Line2H at column 7 finds column 8 already covered.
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
  // Slot 2 holds the single cube, which fills column 8 and completes row 0. The dumps fall 1.3 and
  // 1.8 seconds after the drag, on either side of the lose test. Neither Square3 has room, since
  // the chequered rows block it.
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
  // Plants 80 of the 81 cells; the dragged cube fills the last one at column 8, row 8, so the
  // floor is completed by a player's move.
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

// The lose test that follows a floor check by a second can come while a line completed since is still being swept:
// that line's cubes carry the next floor within half a second, so the board is not lost. Here row 0 is full and
// covered on every other cell (no domino fits on it), the rest of the floor leaves only isolated holes, and the
// single cube that completes row 1 is laid 1.15 s after the covers' sweeps, between their floor checks and the lose
// tests those schedule.
TEST_F(RatingGameRulesTest, ALoseTestDuringALinesSweepCountsTheLineAsCarrying) {
  std::string build = FullRow(0);
  for (int x = 0; x < 8; ++x) build += Plant(x, 1);
  for (int z = 2; z < 9; ++z)
    for (int x = 0; x < 9; ++x)
      if ((x + z) % 2 == 1) build += Plant(x, z);
  build += "wait 2\noffer Single Line2H Line2H\n";
  for (int x = 0; x < 9; x += 2) build += Plant(x, 0);  // on top of row 0: its cubes carry nothing more
  const std::string script = Start() + build + "wait 1.15\ndrag 0 8 1\nwait 0.6\ndump\nwait 3\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["board"]["secondFloor"].size(), 5u);
  EXPECT_FALSE(dumps[0]["board"]["isGameOver"].get<bool>()) << "lost while row 1 was being swept";
  EXPECT_FALSE(dumps[1]["board"]["isGameOver"].get<bool>()) << "the dominoes fit on row 1";
  EXPECT_FALSE(Shown(dumps[1], "PreGameOverPanel"));
}

TEST_F(RatingGameRulesTest, ContinueEmptiesTheNextFloorAndALaterLossCountsDownAnew) {
  // The cubes at columns 3 and 5 land on top of the swept row and form the next floor. Row 1 stays
  // free, but a 3 by 3 square needs three rows, so the game is lost before the continue and again
  // after it.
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
    // The full row has material 3, the cube on top of it 4 and the loose cube 2, so a material
    // restored to the wrong cube or floor shows up in the comparison.
    const std::string play = Start(c.scene) + FullRow(0, c.columns, 3) + Plant(2, 0, 4) + Plant(1, 3, 2) +
                             "tap PauseBtn\ndump\napp pause\napp quit\n";
    ASSERT_EQ(Run(play), 0) << err_.str();
    const json before = Last()["board"];
    ASSERT_EQ(before["secondFloor"].size(), 1u);
    const int code = RunWith([&](ScenarioRunner& runner) {
      // Opening the scene here, before any command runs, makes it the app's first scene; the other
      // cases reach it through their script.
      if (c.firstScene && !runner.app().Start(c.scene)) return 1;
      std::istringstream in(c.reopen);
      return runner.Run(in);
    });
    ASSERT_EQ(code, 0) << err_.str();
    const json after = Last();
    EXPECT_EQ(after["scene"], c.scene);
    // Whole entries are compared in their stored order, not just cells, so everything the dump
    // tells about a cube has to survive the restart.
    EXPECT_EQ(after["board"]["firsFloor"], before["firsFloor"]);
    EXPECT_EQ(after["board"]["secondFloor"], before["secondFloor"]);
    EXPECT_EQ(after["board"]["dict"], before["dict"]);
    // Several cases share a scene, and a save left behind would fill the next case's board before
    // its set-up.
    std::filesystem::remove(folder_ / (std::string(c.scene) + ".json"));
  }
}

TEST_F(RatingGameRulesTest, ALostGameIsNeverResumed) {
  struct Loss {
    const char* name;
    const char* afterLoss;
  };
  // Two frames stay within the countdown, while nine seconds run past it to the panel.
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
    // The first pause saved a board with a cube at column 3, row 4. An empty floor shows that
    // neither this earlier save nor the lost board comes back.
    EXPECT_TRUE(board["firsFloor"].empty());
    EXPECT_FALSE(board["isGameOver"].get<bool>());
    std::filesystem::remove(folder_ / "RatingGame.json");
  }
}

TEST_F(RatingGameRulesTest, TheTutorialIsNeverSaved) {
  // Start is not used because it would set the flag that skips the tutorial.
  ASSERT_EQ(Run("start RatingGame\nframes 2\nautoplant 4 4\napp pause\ndump\napp quit\n"), 0) << err_.str();
  const json dump = Last();
  ASSERT_TRUE(dump["board"]["isTutorial"].get<bool>());
  // Each saved cube carries an IdMaterial, so a save without that key holds no cubes, even though
  // the file itself is present.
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
  // Columns and rows run from 0 to 6. A Line3H at column 4 covers 4, 5 and 6, giving "0000111"; at
  // column 5 it would need column 7, so the command is refused and the run ends with code 2.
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
  // The dump is kept in a named variable because a range-for over a part of the temporary from
  // Last() could outlive it.
  const json last = Last();
  for (const json& cube : last["board"]["firsFloor"]) EXPECT_TRUE(cube["isFullLine"].get<bool>());
}

// A tall saved tower resumes with its floors restored at once, not rebuilt one by one: the count, the floor box, the
// raised view and the ruler stand exactly as after building every floor cube by cube, and the last floor's blocks
// stand on top with the saved cubes on them.
TEST_F(RatingGameRulesTest, ATallTowerResumesAsIfEveryFloorHadBeenBuilt) {
  struct Tower {
    int floors = 0;
    Vector3 camera, spawner, boxPosition, boxScale;
    bool boxShown = false;
    std::string height;
    std::size_t cubes = 0;
  };
  const auto look = [] {
    Tower t;
    const Board& board = *Board::Instance;
    t.floors = board.floorCount();
    t.camera = Camera::main->transform().position();
    t.spawner = board.spawnerParent->transform().position();
    t.boxShown = board.floorBlock->activeSelf();
    t.boxPosition = board.floorBlock->transform().position();
    t.boxScale = board.floorBlock->transform().localScale();
    t.height = HeightRuler::Instance->currentHeightTxt->text;
    t.cubes = board.firstFloor.size() + board.deletedFloor.size();
    return t;
  };
  constexpr int kFloors = 7;
  Tower built, resumed;
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream start(Start());
              if (runner.Run(start) != 0) return 1;
              Board& board = *Board::Instance;
              board.BeginRebuild();
              for (int i = 0; i < kFloors; ++i) AutoBuild::Instance->BuildFloor(true);
              board.AutoPlant(board.CellCentre(4, 4) + Vector3(0, 5, 0), board.prefabLoad, nullptr, false, 1);
              board.EndRebuild();
              std::istringstream settle("frames 2\ntap PauseBtn\napp pause\napp quit\n");
              if (runner.Run(settle) != 0) return 1;
              built = look();
              return 0;
            }),
            0)
      << err_.str();
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream start("set bool isTutorial true\nstart RatingGame\nframes 2\n");
              if (runner.Run(start) != 0) return 1;
              resumed = look();
              return 0;
            }),
            0)
      << err_.str();
  EXPECT_EQ(built.floors, kFloors);
  EXPECT_EQ(resumed.floors, built.floors);
  EXPECT_EQ(resumed.camera, built.camera);
  EXPECT_EQ(resumed.spawner, built.spawner);
  EXPECT_TRUE(resumed.boxShown);
  EXPECT_EQ(resumed.boxPosition, built.boxPosition);
  EXPECT_EQ(resumed.boxScale, built.boxScale);
  EXPECT_EQ(resumed.height, built.height);
  EXPECT_EQ(resumed.cubes, built.cubes) << "the last floor's blocks and the saved cube";
}

TEST_F(RatingGameRulesTest, ASaveClaimingAnImpossibleTowerGivesAFreshBoardAtOnce) {
  // Two billion still fits a signed 32-bit integer, so the number is readable and has to be
  // refused for its size. The cube listed beside it must be dropped too, leaving floor 0 and an
  // empty board.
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

// A saved chequered board leaves room for a single cube only: resumed with a first deal of larger figures, the game
// is lost at once (the countdown opens); with a single cube among them it goes on. Seeds are tried until both kinds
// of deal have been met.
TEST_F(RatingGameRulesTest, AResumedGameWhoseFirstDealFitsNowhereIsLost) {
  ASSERT_EQ(Run(Start() + Checker(0) + "app pause\nframes 1\ndump\n"), 0) << err_.str();
  const std::string saved = Last()["files"]["RatingGame.json"].get<std::string>();
  ASSERT_NE(saved.find("\"isGameOver\":false"), std::string::npos);
  bool metALosingDeal = false, metASavingDeal = false;
  for (unsigned long long seed = 1; seed <= 40 && !(metALosingDeal && metASavingDeal); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    WriteSave("RatingGame", saved);
    options_.seed = seed;
    out_.str("");
    ASSERT_EQ(Run("start RatingGame\nframes 2\ndump\n"), 0) << err_.str();
    const json dump = Last();
    ASSERT_EQ(dump["board"]["firsFloor"].size(), 41u) << "the chequered board is back";
    ASSERT_EQ(dump["offered"].size(), 3u);
    bool singleOffered = false;
    for (const json& offered : dump["offered"]) singleOffered = singleOffered || offered["cubes"].size() == 1u;
    (singleOffered ? metASavingDeal : metALosingDeal) = true;
    EXPECT_EQ(dump["board"]["isGameOver"].get<bool>(), !singleOffered);
    EXPECT_EQ(Shown(dump, "PreGameOverPanel"), !singleOffered);
  }
  EXPECT_TRUE(metALosingDeal);
  EXPECT_TRUE(metASavingDeal);
}

// The drop that fills the last cell completes row 0 and the floor at once: the row's sweep is settled before the floor
// turns into blocks, so every cube of the finished floor ends with the block's look, none with the full-line look.
TEST_F(RatingGameRulesTest, AFloorCompletedWithALowRowEndsAllInBlocks) {
  for (int lastColumn : {0, 4, 8}) {
    SCOPED_TRACE("last cell (" + std::to_string(lastColumn) + ", 0)");
    std::string script = Start();
    for (int z = 8; z >= 0; --z)
      for (int x = 0; x < 9; ++x)
        if (x != lastColumn || z != 0) script += Plant(x, z);
    script += "wait 2\noffer Single Single Single\ndrag 0 " + std::to_string(lastColumn) + " 0\nwait 4\n";
    std::vector<std::string> wrongLooks;
    std::size_t finished = 0;
    int floors = 0;
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream in(script);
      const int result = runner.Run(in);
      const Board* board = Board::Instance.get();
      if (!board) return 1;
      floors = board->floorCount();
      finished = board->deletedFloor.size();
      for (const PlacedCube& f : board->deletedFloor) {
        const GameObject* object = f.objectCube.get();
        const Cube* cube = f.cube.get();
        if (!object || !cube) continue;
        const auto* renderer = object->GetComponent<MeshRenderer>();
        const auto* filter = object->GetComponent<MeshFilter>();
        if (renderer->sharedMaterial() != board->FloorMaterial || filter->sharedMesh() != board->modelCube)
          wrongLooks.push_back(std::to_string(static_cast<int>(cube->indexPos.x)) + "," +
                               std::to_string(static_cast<int>(cube->indexPos.y)));
      }
      return result;
    });
    ASSERT_EQ(code, 0) << err_.str();
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(finished, 81u);
    EXPECT_TRUE(wrongLooks.empty()) << "cubes not in the block's look: " << testing::PrintToString(wrongLooks);
  }
}

// A figure let go over the tray finds no cell and goes back to its slot, on either board and whatever its size: a
// plain tap on it, and a short move within the tray before letting go.
TEST_F(RatingGameRulesTest, AFigureLetGoOverTheTrayGoesBackToItsSlot) {
  struct Case {
    const char* scene;
    const char* offer;
  };
  // The level scenes lay out their own camera and tray (the sphere's scenery stays in view): the same holds there.
  for (const Case& c : {Case{"RatingGame", "Line5V Square3 Single"}, Case{"RatingGame", "LargeCorner0 Line5H T0"},
                        Case{"RatingGame7x7", "Line5V Square3 Single"}, Case{"Russia", "Line5V Square3 Single"},
                        Case{"Russia", "LargeCorner0 Line5H T0"}, Case{"GreatBritain", "Line5V Square3 Single"}}) {
    for (const float shift : {0.f, 30.f}) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.offer + (shift > 0 ? ", moved within the tray" : ", tapped"));
      std::vector<std::string> offered;
      std::size_t taken = 99;
      const int code = RunWith([&](ScenarioRunner& runner) {
        std::istringstream setUp(Start(c.scene) + "offer " + c.offer + "\nframes 1\n");
        if (runner.Run(setUp) != 0) return 1;
        const FigureSpawner* spawner = FigureSpawner::Instance.get();
        const Camera* camera = Camera::main.get();
        if (!spawner || !camera) return 1;
        std::string taps;
        for (const Ref<GameObject>& slot : spawner->parentFigure) {
          const Vector3 at = camera->WorldToScreenPoint(slot->transform().position());
          const std::string press = std::to_string(at.x) + " " + std::to_string(at.y);
          const std::string away = std::to_string(at.x + shift) + " " + std::to_string(at.y + shift);
          taps += "press " + press + "\nmove " + away + "\nrelease " + away + "\nframes 2\n";
        }
        std::istringstream tap(taps);
        const int result = runner.Run(tap);
        taken = Board::Instance ? Board::Instance->firstFloor.size() : 99;
        for (const Ref<GameObject>& figure : spawner->Spawnfigures) {
          if (!figure) continue;
          const Transform& t = figure->transform();
          const bool home = t.parent() && t.localPosition() == Vector3(0) && t.localScale() == Vector3(0.5f);
          offered.push_back(figure->name + (home ? "" : " (not back in its slot)"));
        }
        return result;
      });
      ASSERT_EQ(code, 0) << err_.str();
      EXPECT_EQ(taken, 0u) << "a figure let go over the tray was laid";
      EXPECT_EQ(offered.size(), 3u);
      for (const std::string& figure : offered) EXPECT_EQ(figure.find("not back"), std::string::npos) << figure;
    }
  }
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

int Heard(const json& dump, const char* sound) {
  return static_cast<int>(std::count(dump["sounds"].begin(), dump["sounds"].end(), json(sound)));
}

// Every pick-up is heard, and so is a figure going back to its slot; a laid figure does not go back.
TEST_F(RatingGameRulesTest, PickingUpAFigureAndItsReturnToTheSlotAreHeard) {
  struct Case {
    const char* name;
    std::string setUp;
    const char* drag;
    int returns;
  };
  const Case cases[] = {
      {"laid on a free cell", "", "drag 0 2 4", 0},
      {"dropped over a taken cell", Plant(2, 4), "drag 0 2 4", 1},
      {"held and not yet let go", "", "hold 0 2 4", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    InputController::SelectedFigured = nullptr;
    ASSERT_EQ(Run(Start() + c.setUp + "dump\n" + c.drag + "\nframes 1\ndump\n"), 0) << err_.str();
    const json after = Dumps().at(1);
    EXPECT_EQ(Heard(after, "PickFigure"), 1);
    EXPECT_EQ(Heard(after, "ReturnFigure"), c.returns);
  }
}

// No move left: the countdown ticks once a second on each number it shows down to 1, then the game over is heard
// once with its panel.
TEST_F(RatingGameRulesTest, TheCountdownTicksEachSecondAndTheGameOverIsHeard) {
  const std::string script = Start() + Checker(0) + "offer Square3 Square3 Single\ndrag 2 1 0\nwait 1.5\ndump\n" +
                             "wait 9\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_TRUE(Shown(dumps[0], "PreGameOverPanel")) << "the board has no move for a 3 by 3 square";
  EXPECT_EQ(Heard(dumps[0], "GameOver"), 0);
  EXPECT_EQ(Heard(dumps[0], "CountdownTick") + Heard(dumps[1], "CountdownTick"),
            static_cast<int>(GameOverController::kCountdownSeconds) - 1);
  EXPECT_TRUE(Shown(dumps[1], "PanelGameOver"));
  EXPECT_EQ(Heard(dumps[1], "GameOver"), 1);
  const int won = std::stoi(dumps[1]["ui"]["CoinsWonText"].value("text", "0"));
  EXPECT_GT(won, 0);
  EXPECT_EQ(dumps[1]["ui"]["DoubleLabel"].value("text", ""), "Double your coins (" + std::to_string(2 * won) + ")")
      << "the doubling says what it would make";
}

// Every coin earned flies from the board to the counter, whose icon pops as each lands; a completed line bursts into
// sparks, and so does a completed floor.
TEST_F(RatingGameRulesTest, CoinsFlyToTheCounterAndLinesAndFloorsBurst) {
  struct Seen {
    int inFlight = -1, landed = -1, lines = -1, floors = -1;
  };
  std::vector<Seen> seen;
  auto look = [&seen] {
    const RewardEffects* effects = RewardEffects::Instance.get();
    seen.push_back(effects ? Seen{effects->coinsInFlight(), effects->coinsLanded(), effects->linesBurst(),
                                                 effects->floorsBurst()} : Seen{});
  };
  std::string almostFloor;  // every cell but those the steps before have taken
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column)
      if (row != 6 && !(row == 4 && column >= 2 && column <= 4)) almostFloor += Plant(column, row);
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              const std::vector<std::string> steps = {
                  Start() + "offer Line3H Single Single\nframes 1\n",
                  "drag 0 2 4\n",                // three cubes laid: three coins set off
                  "wait 1\n",                    // and land
                  FullRow(6) + "wait 1\n",       // a line: one burst (the planted coins fly as well)
                  almostFloor + "wait 3\n",      // the rest of the floor: it is complete
              };
              for (const std::string& step : steps) {
                std::istringstream in(step);
                if (const int code = runner.Run(in)) return code;
                look();
              }
              return 0;
            }),
            0)
      << err_.str();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].inFlight, 0);
  EXPECT_EQ(seen[1].inFlight, 3);
  EXPECT_EQ(seen[2].inFlight, 0);
  EXPECT_EQ(seen[2].landed, seen[0].landed + 3);
  EXPECT_EQ(seen[3].lines, seen[2].lines + 1) << "the full row bursts once";
  EXPECT_EQ(seen[3].floors, 0);
  EXPECT_EQ(seen[4].floors, 1) << "the completed floor is celebrated once";
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A finger would hide the figure it holds, so the figure is carried far above it; a mouse cursor hides nothing, and
// the figure floats just above it. Either way a drag lays the figure where it was carried.
TEST_F(RatingGameRulesTest, AHeldFigureFloatsFarAboveAFingerAndJustAboveAMouseCursor) {
  struct Case {
    const char* device;
    float minLift, maxLift;  // of the figure's root above the pointer, in shares of the screen's height
  };
  const Case cases[] = {{"touch", 0.12f, 0.4f}, {"mouse", 0.01f, 0.08f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    out_.str("");
    InputController::SelectedFigured = nullptr;
    float lift = -1, sideways = -1;
    ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
                std::istringstream script(Start() + "pointer " + c.device + "\noffer Line3H Single Single\nhold 0 3 4\n"
                                          "frames 1\n");
                if (const int code = runner.Run(script)) return code;
                const Figure* held = InputController::SelectedFigured.get();
                const Camera* camera = Camera::main.get();
                if (!held || !camera) return 1;
                const Vector3 figure = camera->WorldToScreenPoint(held->transform().position());
                const Vector3 pointer = Input::pointerPosition();
                lift = (figure.y - pointer.y) / static_cast<float>(Screen::height());
                sideways = std::abs(figure.x - pointer.x) / static_cast<float>(Screen::width());
                std::istringstream rest("release " + std::to_string(pointer.x) + " " + std::to_string(pointer.y) +
                                        "\nframes 1\ndump\n");
                return runner.Run(rest);
              }),
              0)
        << err_.str();
    EXPECT_GT(lift, c.minLift);
    EXPECT_LT(lift, c.maxLift);
    EXPECT_LT(sideways, 0.05f);
    EXPECT_EQ(Cells(Dumps().at(0)["board"]["firsFloor"]), Row(4, {3, 4, 5})) << "laid where it was carried";
  }
}

}  // namespace
}  // namespace sky

/*
 * Drives the scripted figure commands through a ScenarioRunner and checks the printed JSON, exit
 * codes, error lines and the live board. A load line runs a builder registered in SetUp, which
 * fills the fixture's scene, so scene is worth reading only after that line has run. Tests that
 * must look at the board or change it part-way do so inside the RunWith callback, between two
 * scripts given to the same runner. The others pass one whole script to Run and read the collected
 * output afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/InputController.h"
#include "economy/ShopManager.h"
#include "platform/core/SceneManager.h"
#include "tests/app/InProcessGameTest.h"
#include "tests/board/FigureScene.h"

namespace sky::testutil {
namespace {

// The figure commands of the runner against small board scenes: "FigureTest" (9 by 9) and "FigureTest7x7".
class FigureCommandsTest : public InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    // Only stored here: the builders it registers assign the fixture's scene when a script loads
    // one of the two names.
    testScenes_ = [this] {
      SceneManager::Register("FigureTest", [this](Scene&) { scene = FigureScene::Build(); });
      SceneManager::Register("FigureTest7x7", [this](Scene&) { scene = FigureScene::Build({.countBlock = 7}); });
    };
  }

  // Runs the scripts in turn in one game; between them `between` looks at or sets up the scene.
  int RunSteps(const std::string& first, const std::function<void()>& between, const std::string& second) {
    return RunWith([&](ScenarioRunner& runner) {
      std::istringstream one(first);
      // A non-zero code ends the game at once, so neither between nor the second script runs on a
      // half-prepared scene.
      if (int code = runner.Run(one)) return code;
      between();
      std::istringstream two(second);
      return runner.Run(two);
    });
  }
  // The table is indexed by column first, then row, and only the value 1 counts as taken.
  bool TakenCell(int column, int row) const {
    return scene.board->takenTable()[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] == 1;
  }
  static constexpr const char* kStart = "set bool isTutorial true\nstart\nload FigureTest\n";

  FigureScene scene;
};

TEST_F(FigureCommandsTest, DragLaysAThreeCubeFigureWithItsFirstCubeOnTheCell) {
  int coinsBefore = 0;
  // The coins are read after the offer and before the drag, so the later comparison measures the
  // drag alone.
  const int code = RunSteps(std::string(kStart) + "offer Line3H Single Square2\n",
                            [&] { coinsBefore = ShopManager::Instance->coin; },
                            "drag 0 2 4\nwait 0.5\ndump\n");
  ASSERT_EQ(code, 0) << err_.str();
  const auto dump = Dumps().at(0);
  ASSERT_EQ(dump["offered"].size(), 2u);
  // The figures left over keep their own slot numbers; they do not move up into the emptied slot
  // 0.
  EXPECT_EQ(dump["offered"][0]["slot"], 1);
  EXPECT_EQ(dump["offered"][1]["slot"], 2);
  // One sound is expected for the whole figure, not one for each of its three cubes.
  int drops = 0;
  for (const auto& sound : dump["sounds"]) drops += sound == "DropCube";
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(dump["store"]["ints"]["Coin"], coinsBefore + 3);
}

TEST_F(FigureCommandsTest, TheLaidCellsAreTheFiguresCellsFromTheTargetCell) {
  RunWith([&](ScenarioRunner& runner) {
    std::istringstream script(std::string(kStart) + "offer Line3H Line2V Single\ndrag 0 2 4\ndrag 1 7 0\n");
    EXPECT_EQ(runner.Run(script), 0) << err_.str();
    // Line3H from 2 4 covers columns 2 to 4 of row 4, and Line2V from 7 0 covers rows 0 and 1 of
    // column 7. That is 3 + 2 = 5 cells, and the total below rules out any stray sixth.
    for (auto [column, row] : {std::pair{2, 4}, {3, 4}, {4, 4}, {7, 0}, {7, 1}})
      EXPECT_TRUE(TakenCell(column, row)) << column << ", " << row;
    EXPECT_EQ(scene.Taken(), 5) << "a second drag right after the first lays too";
    EXPECT_EQ(scene.board->firstFloor.size(), 5u);
    EXPECT_FALSE(InputController::SelectedFigured);
    return 0;
  });
}

TEST_F(FigureCommandsTest, AFigureOverATakenPlainCubeGoesBackToItsSlotAtSlotScale) {
  RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(std::string(kStart) + "offer Line3H Single Single\n");
    EXPECT_EQ(runner.Run(setUp), 0) << err_.str();
    // This blocks the middle one of the three cells the drag aims at, so a single taken cell must
    // be enough to send the whole figure back.
    scene.Take(3, 4);
    Figure* figure = scene.OfferedIn(0);
    const Vector3 start = figure->transform().position();
    std::istringstream drag("drag 0 2 4\n");
    // A drag that lays nothing still counts as carried out, so the code is 0 and not 2.
    EXPECT_EQ(runner.Run(drag), 0) << err_.str();
    EXPECT_EQ(scene.OfferedIn(0), figure);
    EXPECT_EQ(figure->transform().position(), start);
    EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f));
    EXPECT_EQ(scene.Taken(), 1);
    return 0;
  });
}

TEST_F(FigureCommandsTest, TheThirdDragOfADealDealsThreeNewFigures) {
  // The first dump follows two drags and shows the one figure left; the second follows the drag
  // that empties the last slot. The three target cells are distinct, so no drag is blocked by an
  // earlier one.
  ASSERT_EQ(Run(std::string(kStart) + "offer Single Single Single\ndrag 0 0 0\ndrag 1 4 4\ndump\ndrag 2 8 8\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  EXPECT_EQ(dumps.at(0)["offered"].size(), 1u);
  EXPECT_EQ(dumps.at(1)["offered"].size(), 3u);
}

TEST_F(FigureCommandsTest, OfferedAndFiguresListTheOfferAndThePool) {
  ASSERT_EQ(Run(std::string(kStart) + "offer Line2V Single Line3H\ndump\nfigures\n"), 0) << err_.str();
  std::istringstream lines(out_.str());
  std::string dumpLine, figuresLine;
  std::getline(lines, dumpLine);
  std::getline(lines, figuresLine);
  const auto offered = nlohmann::json::parse(dumpLine)["offered"];
  // Parsed values are compared, so spacing and key order do not matter. Each cube is a column and
  // row offset from the figure's first cube.
  EXPECT_EQ(offered, nlohmann::json::parse(R"([{"slot": 0, "kind": "Line2V", "cubes": [[0, 0], [0, 1]]},
                                                {"slot": 1, "kind": "Single", "cubes": [[0, 0]]},
                                                {"slot": 2, "kind": "Line3H", "cubes": [[0, 0], [1, 0], [2, 0]]}])"));
  const auto figures = nlohmann::json::parse(figuresLine);
  // Two of the three entries are Single and Square2, so Line2V and Line3H cannot both be listed,
  // though both were just offered: offer is not limited to this list.
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0]["kind"], "Single");
  EXPECT_EQ(figures[0]["Range"], 1);
  EXPECT_EQ(figures[2]["kind"], "Square2");
  EXPECT_EQ(figures[2]["cubes"].size(), 4u);
}

TEST_F(FigureCommandsTest, TheSmallBoardKeepsFiguresWithinItsSevenColumns) {
  RunWith([&](ScenarioRunner& runner) {
    std::istringstream script("set bool isTutorial true\nstart\nload FigureTest7x7\noffer Single Line3H Single\n"
                              "drag 0 6 6\ndrag 1 4 0\n");
    EXPECT_EQ(runner.Run(script), 0) << err_.str();
    // Columns run from 0 to 6 here. Line3H from column 4 ends at 4 + 2 = 6, the last one that
    // fits.
    for (auto [column, row] : {std::pair{6, 6}, {4, 0}, {5, 0}, {6, 0}})
      EXPECT_TRUE(TakenCell(column, row)) << column << ", " << row;
    std::istringstream beyond("drag 2 7 3\n");
    EXPECT_EQ(runner.Run(beyond), 2);
    EXPECT_FALSE(InputController::SelectedFigured) << "a refused drag lets go of the figure";
    return 0;
  });
  EXPECT_NE(err_.str().find("cell 7 3 is out of the reach of the figure of slot 2"), std::string::npos) << err_.str();
}

TEST_F(FigureCommandsTest, CommandsThatCannotBeDoneStopTheRunNamingTheLine) {
  struct Case {
    std::string script;
    std::string message;
  };
  const std::string offered = std::string(kStart) + "offer Line3H Single Single\n";
  // On nine columns Line3H from column 7 would need column 9, past the last one, 8, so it is
  // refused although cell 7 0 itself is on the board.
  const Case cases[] = {
      {"drag 0 0 0\n", "line 1: drag before start"},
      {"start\ndrag 0 0 0\n", "line 2: no figure spawner in this scene"},
      {"start\nfigures\n", "line 2: no figure spawner in this scene"},
      {std::string(kStart) + "offer Line3H Nope Single\n", "line 4: unknown figure kind: Nope"},
      {std::string(kStart) + "offer Single Single\n", "line 4: usage: offer KIND KIND KIND"},
      {offered + "drag 3 0 0\n", "line 5: slot 3 offers no figure"},
      {offered + "drag 0 zero 0\n", "line 5: not a whole number for column: zero"},
      {offered + "drag 0 0\n", "line 5: usage: drag SLOT COL ROW"},
      {offered + "drag 0 7 0\n", "line 5: cell 7 0 is out of the reach of the figure of slot 0"},
      {offered + "drag 1 0 0\ndrag 1 1 1\n", "line 6: slot 1 offers no figure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Emptied so that a message from an earlier case cannot satisfy this one's search.
    err_.str("");
    EXPECT_EQ(Run(c.script), 2);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

TEST_F(FigureCommandsTest, ATutorialReleaseOverTakenCellsOnlySendsTheFigureBack) {
  RunWith([&](ScenarioRunner& runner) {
    // Unlike kStart, this leaves isTutorial unset, and the board then comes up in its tutorial,
    // the state this test needs.
    std::istringstream setUp("start\nload FigureTest\noffer Line3H Single Single\n");
    EXPECT_EQ(runner.Run(setUp), 0) << err_.str();
    EXPECT_TRUE(scene.board->isTutorial);
    scene.board->SetTutorialStep(1);
    for (int column : {2, 3, 4}) scene.Take(column, 4);
    Figure* figure = scene.OfferedIn(0);
    const Vector3 start = figure->transform().position();
    std::istringstream drag("drag 0 2 4\n");
    EXPECT_EQ(runner.Run(drag), 0) << err_.str();
    EXPECT_FALSE(InputController::SelectedFigured) << "not left held";
    EXPECT_EQ(figure->transform().position(), start) << "not left hovering";
    EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f));
    // Nothing may have been stacked on top of the taken cells either.
    EXPECT_TRUE(scene.board->secondFloor.empty());
    return 0;
  });
}

}  // namespace
}  // namespace sky::testutil

/*
 * Tests what becomes of a figure held over the board and let go. It is laid on the current floor
 * when its cells are free, on the next floor when it stands wholly on uncovered full-line cubes,
 * and otherwise goes back to its slot with cells and coins unchanged. Pressing shows the verdict
 * as markers or refusal ghosts, and the release carries it out. In tests with several cases each
 * round ends with TearDown and SetUp, which gives the next case a fresh engine and leaves one for
 * the framework's own TearDown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/board/BoardFixture.h"

namespace sky {
namespace {

using PlantingTest = testutil::BoardTest;
// Runs to the right from the held cell: held at column 2 it covers columns 2, 3 and 4.
const testutil::Offsets kThreeInARow = {{0, 0}, {1, 0}, {2, 0}};

TEST_F(PlantingTest, ThreeCubeFigureOnFreeCellsIsLaidAndPaid) {
  BuildBoard(9);
  Figure& figure = Offer(kThreeInARow);
  // This reference turns false when its object is destroyed. The plain reference figure cannot
  // tell, so it must not be used after the release.
  Ref<GameObject> root = &figure.gameObject();
  const int coins = Coins();
  Press(figure, 2, 4);
  EXPECT_EQ(board->placementObject.size(), 3u) << "one marker per cube while it fits";
  EXPECT_TRUE(board->nextFloorMarkers().empty());
  if (!board->placementObject.empty() && board->placementObject[0]) {
    // The same height at which the laid cubes are expected to rest further down.
    EXPECT_FLOAT_EQ(board->placementObject[0]->transform().position().y, -1.2f);
  }
  Release();

  EXPECT_EQ(Taken(), 3);
  for (int c : {2, 3, 4}) EXPECT_EQ(board->takenTable()[static_cast<std::size_t>(c)][4], 1) << c;
  EXPECT_EQ(board->takenCells().size(), 3u);
  EXPECT_EQ(board->firstFloor.size(), 3u);
  EXPECT_EQ(Coins(), coins + 3);
  EXPECT_EQ(Heard("DropCube"), 1);
  EXPECT_FALSE(root) << "the figure's root is gone";
  EXPECT_FALSE(InputController::SelectedFigured) << "a laid figure is held no more";
  EXPECT_TRUE(board->placementObject.empty());
  // Gives the laid cubes time to come to rest before their heights are read.
  Seconds(0.4);
  for (const PlacedCube& f : board->firstFloor) EXPECT_FLOAT_EQ(f.objectCube->transform().position().y, -1.2f);
}

// Looks, later in the same frame as the drop, at what is still held.
class HeldProbe : public Component {
 public:
  bool heldAfterDrop = false;
  void Update() override {
    // A laid figure has given its cubes to the board, so a held figure without children is one
    // that was laid but not let go.
    if (Figure* held = InputController::SelectedFigured.get(); held && held->transform().childCount() == 0)
      heldAfterDrop = true;
  }
};

TEST_F(PlantingTest, LaidFigureIsNoLongerHeldOnTheFrameItIsLaid) {
  BuildBoard(9);
  HeldProbe& probe = engine_->CreateObject("Probe")->AddComponent<HeldProbe>();
  Figure& figure = Offer({{0, 0}});
  Drop(figure, 0, 0);
  // Unless a cube was really laid, the probe had nothing to catch and the next check would prove
  // nothing.
  ASSERT_EQ(Taken(), 1);
  EXPECT_FALSE(probe.heldAfterDrop);
}

TEST_F(PlantingTest, FigureThatFitsNowhereGoesBackToItsSlotAndChangesNothing) {
  struct Refusal {
    const char* name;
    int column, row;
  };
  // Held at column 3 the figure covers columns 3, 4 and 5 of row 4, and (4, 4) is taken. Held at
  // column 7 its last cube is over column 9, past the last column, 8.
  const Refusal cases[] = {
      {"over a taken plain cube", 3, 4},
      {"hanging off the right edge", 7, 4},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.name);
    BuildBoard(9);
    Plant(4, 4);
    PlantRow(0, 9);
    Seconds(1.5);
    const int taken = Taken();
    const int coins = Coins();
    Figure& figure = Offer(kThreeInARow);
    // Read before the press, because the hand then moves the figure away.
    const Vector3 slot = figure.transform().position();
    Drop(figure, r.column, r.row);
    EXPECT_EQ(Taken(), taken);
    EXPECT_TRUE(board->secondFloor.empty());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(figure.transform().position(), slot);
    EXPECT_EQ(figure.transform().localScale(), Vector3(0.5f));
    EXPECT_FALSE(InputController::SelectedFigured);
    EXPECT_EQ(figure.transform().childCount(), 3) << "no cube left the figure";
    TearDown();
    SetUp();
  }
}

// While held where it fits on neither floor, the figure shows a refusal ghost for each of its cubes over the board:
// on the current floor over a free cell, on top of the cube over a taken one. A figure that fits shows none, and
// every ghost goes with the release.
TEST_F(PlantingTest, FigureThatFitsNowhereShowsARefusalGhostUntilItIsLetGo) {
  struct Case {
    const char* name;
    int column, row;
    std::vector<float> ghostHeights;  // of the refusal ghosts, cube by cube
  };
  // In the first case the middle cube is over a taken cell, so its ghost stands one storey up, at
  // -1.2 + 1.5 = 0.3. In the second the third cube is over column 9, off the board, and gets no
  // ghost, which leaves two.
  const Case cases[] = {
      {"over a taken plain cube", 3, 4, {-1.2f, 0.3f, -1.2f}},
      {"hanging off the right edge", 7, 4, {-1.2f, -1.2f}},
      {"on free cells: it fits", 0, 5, {}},
      {"on uncovered full-line cubes: it fits the next floor", 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBoard(9);
    Plant(4, 4);
    PlantRow(0, 9);
    Seconds(1.5);
    Figure& figure = Offer(kThreeInARow);
    Press(figure, c.column, c.row);
    const auto& ghosts = board->blockedMarkers();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(ghosts.size(), c.ghostHeights.size());
    for (std::size_t i = 0; i < ghosts.size(); ++i) {
      ASSERT_TRUE(ghosts[i]);
      EXPECT_FLOAT_EQ(ghosts[i]->transform().position().y, c.ghostHeights[i]) << i;
    }
    if (!c.ghostHeights.empty()) {
      EXPECT_TRUE(board->placementObject.empty()) << "no ghost says it fits";
      EXPECT_TRUE(board->nextFloorMarkers().empty());
    }
    Release();
    EXPECT_TRUE(board->blockedMarkers().empty());
    TearDown();
    SetUp();
  }
}

TEST_F(PlantingTest, FigureOnUncoveredFullLineCubesJoinsTheNextFloorAndCoversThem) {
  BuildBoard(9);
  PlantRow(0, 9);
  // The row must finish its sweep first: only full-line cubes can carry the next floor.
  Seconds(1.5);
  ASSERT_TRUE(CubeAt(board->firstFloor, 3, 0)->isFullLine);
  const int coins = Coins();
  Figure& figure = Offer(kThreeInARow);
  Press(figure, 3, 0);
  ASSERT_EQ(board->nextFloorMarkers().size(), 3u);
  EXPECT_FLOAT_EQ(board->nextFloorMarkers()[0]->transform().position().y, 0.3f);
  EXPECT_TRUE(board->placementObject.empty());
  // Row 2 is free, so here the figure fits the current floor and its next-floor markers must go.
  MoveTo(3, 2);
  Frames(1);
  EXPECT_TRUE(board->nextFloorMarkers().empty()) << "rebuilt on every pass";
  MoveTo(3, 0);
  Release();

  EXPECT_EQ(board->secondFloor.size(), 3u);
  // Still the nine cubes of row 0: neither the table nor the cell list counts cubes on the next
  // floor.
  EXPECT_EQ(Taken(), 9);
  EXPECT_EQ(board->takenCells().size(), 9u);
  EXPECT_EQ(Coins(), coins + 3);
  for (int c : {3, 4, 5}) EXPECT_TRUE(CubeAt(board->firstFloor, c, 0)->isUp) << c;
  EXPECT_FALSE(CubeAt(board->firstFloor, 6, 0)->isUp);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(board->secondFloor[0].objectCube->transform().position().y, 0.3f);

  // A covered cube carries nothing more.
  Figure& second = Offer({{0, 0}});
  Drop(second, 4, 0);
  EXPECT_EQ(board->secondFloor.size(), 3u);
}

TEST_F(PlantingTest, MixedFigureIsRefusedBothWays) {
  struct Mixed {
    const char* name;
    testutil::Offsets offsets;
    int column, row;
  };
  // The first figure covers (2, 1), which is free, and the full-line cells (3, 0) and (4, 0). The
  // second covers the full-line cell (5, 0) and the free cells (5, 1) and (5, 2). The third stands
  // on (7, 0), which is uncovered, and (8, 0), which is covered.
  const Mixed cases[] = {
      {"first cube over a free cell, the rest on full-line cubes", {{0, 1}, {1, 0}, {2, 0}}, 2, 0},
      {"first cube on a full-line cube, the rest over free cells", {{0, 0}, {0, 1}, {0, 2}}, 5, 0},
      {"one cube on a covered full-line cube", {{0, 0}, {1, 0}}, 7, 0},
  };
  for (const Mixed& m : cases) {
    SCOPED_TRACE(m.name);
    BuildBoard(9);
    PlantRow(0, 9);
    Seconds(1.5);
    // Puts a next-floor cube on (8, 0). CheckFloorInUp runs before the figure is pressed, since
    // the third case needs that cell to count as covered.
    const Vector3 centre = board->CellCentre(8, 0);
    board->AutoPlant(Vector3(centre.x, 3, centre.z), board->prefabLoad, nullptr, false);
    board->CheckFloorInUp();
    // The covering cube is on the next floor already, so the list is compared with this count and
    // not expected to be empty.
    const std::size_t above = board->secondFloor.size();
    const int taken = Taken();
    Figure& figure = Offer(m.offsets);
    Press(figure, m.column, m.row);
    EXPECT_TRUE(board->nextFloorMarkers().empty());
    EXPECT_TRUE(board->placementObject.empty());
    Release();
    EXPECT_EQ(Taken(), taken);
    EXPECT_EQ(board->secondFloor.size(), above);
    EXPECT_EQ(figure.transform().localScale(), Vector3(0.5f));
    TearDown();
    SetUp();
  }
}

// Held with its cubes on cell borders, a column of three maps to rows 6, 6 and 8 (halves go to the even cell): two
// cubes over one cell. Such a figure fits neither floor: no marker, and the release sends it back.
TEST_F(PlantingTest, FigureWhoseCubesShareACellIsNeverLaid) {
  struct Shared {
    const char* name;
    int fullRows;  // rows 9 - fullRows .. 8 are full lines before the figure comes
  };
  const Shared cases[] = {
      {"over free cells of the current floor", 0},
      {"over uncovered full-line cubes", 3},
  };
  for (const Shared& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBoard(9);
    // With fullRows 3 this fills rows 6, 7 and 8, so both cells under the figure hold full-line
    // cubes; with 0 the loop does not run.
    for (int r = 9 - c.fullRows; r < 9; ++r) PlantRow(r, 9);
    Seconds(1.5);
    const int taken = Taken();
    const int coins = Coins();
    Figure& figure = Offer({{0, 0}, {0, 1}, {0, 2}});
    // Row 5 has its centre at z = -3.5, so the cubes stand at z = -3, -2 and -1, which is at rows
    // 5.5, 6.5 and 7.5.
    PressAt(figure, HeldAt(4, 5) + Vector3(0, 0, 0.5f));
    EXPECT_TRUE(board->placementObject.empty());
    EXPECT_TRUE(board->nextFloorMarkers().empty());
    Release();
    EXPECT_EQ(Taken(), taken);
    // One entry for each taken cell: no cell has received two cubes.
    EXPECT_EQ(board->firstFloor.size(), static_cast<std::size_t>(taken));
    EXPECT_TRUE(board->secondFloor.empty());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(figure.transform().childCount(), 3) << "no cube left the figure";
    EXPECT_EQ(figure.transform().localScale(), Vector3(0.5f)) << "back in its slot";
    EXPECT_FALSE(InputController::SelectedFigured);
    TearDown();
    SetUp();
  }
}

TEST_F(PlantingTest, ReleaseDecidesOnTheCellsUnderTheFigureAtTheRelease) {
  BuildBoard(9);
  Plant(4, 6);
  Figure& figure = Offer(kThreeInARow);
  Press(figure, 2, 4);  // over free cells: every cube fits
  // Only the target changes and no frame runs before Release, so the last pass before the release
  // still found every cell free.
  hand->target = HeldAt(3, 6);  // on the release frame the middle cube is over the taken cell (4, 6)
  Release();
  EXPECT_EQ(Taken(), 1) << "nothing of the figure is laid";
  EXPECT_EQ(board->firstFloor.size(), 1u);
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_EQ(figure.transform().childCount(), 3);
  EXPECT_EQ(figure.transform().localScale(), Vector3(0.5f));
}

TEST_F(PlantingTest, PickUpOffTheBoardStillRefreshesTheCells) {
  BuildBoard(9);
  Figure& first = Offer({{0, 0}});
  Drop(first, 0, 8);
  ASSERT_EQ(Taken(), 1);
  Figure& second = Offer(kThreeInARow);
  // At x = 20 no cube is over a cell, yet the figure must be judged rightly once it reaches the
  // board.
  PressAt(second, Vector3(20, 2.5f, -4.5f));  // picked up in its slot, far off the board
  MoveTo(2, 4);
  Release();
  EXPECT_EQ(Taken(), 4) << "the second figure lands on the free cells under it";
}

TEST_F(PlantingTest, TutorialStepsOneAndThreeNeverLayOnTheNextFloor) {
  for (int step : {1, 3}) {
    SCOPED_TRACE(step);
    BuildBoard(9);
    PlantRow(0, 9);
    Seconds(1.5);
    // Switched on only once row 0 is a full line. Outside these steps a cube dropped on (2, 0)
    // would join the next floor.
    board->isTutorial = true;
    board->SetTutorialStep(step);
    const int coins = Coins();
    Figure& figure = Offer({{0, 0}});
    Drop(figure, 2, 0);
    EXPECT_TRUE(board->secondFloor.empty());
    EXPECT_EQ(Coins(), coins);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace sky

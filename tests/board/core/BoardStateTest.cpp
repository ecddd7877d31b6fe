// The placement test, the line search, the floor test and the lose test of the rules core.
#include "board/core/BoardState.h"

#include <gtest/gtest.h>

#include "tests/board/core/CoreFixture.h"

namespace sky::core {
namespace {

using testing::CellsOfPicture;
using testing::SmallRules;

// Each case builds the cell sets from pictures and asks LandingOf about one figure at one anchor.
// A figure must lie whole on one floor: the corner at (0, 0) over a full row 0 has two cells on
// full-line cubes and one, (0, 1), on a free cell, so it lands on neither.
TEST(CorePlacement, AFigureLandsOnTheCurrentFloorFirstThenOnUncoveredFullLineCubes) {
  const BoardRules rules = SmallRules(3);
  struct Case {
    const char* name;
    std::vector<std::string> taken, fullLine, covered;
    int figure;
    Anchor at;
    Landing expected;
  };
  const std::vector<std::string> empty = {"...", "...", "..."};
  const Case cases[] = {
      {"empty board", empty, empty, empty, testing::kCorner, {0, 0}, Landing::CurrentFloor},
      {"off the board to the right", empty, empty, empty, testing::kLine2H, {2, 0}, Landing::None},
      {"off the board below", empty, empty, empty, testing::kLine3V, {0, 1}, Landing::None},
      {"one cell taken, not full-line", {"#..", "...", "..."}, empty, empty, testing::kLine2H, {0, 0}, Landing::None},
      {"beside the taken cell", {"#..", "...", "..."}, empty, empty, testing::kLine2H, {1, 0}, Landing::CurrentFloor},
      {"on a full row", {"###", "...", "..."}, {"###", "...", "..."}, empty, testing::kLine2H, {1, 0},
       Landing::NextFloor},
      {"half on the full row, half on a free cell", {"###", "...", "..."}, {"###", "...", "..."}, empty,
       testing::kCorner, {0, 0}, Landing::None},
      {"on a covered full-line cube", {"###", "...", "..."}, {"###", "...", "..."}, {".#.", "...", "..."},
       testing::kLine2H, {0, 0}, Landing::None},
      {"beside the covered cube", {"###", "...", "..."}, {"###", "...", "..."}, {"#..", "...", "..."},
       testing::kLine2H, {1, 0}, Landing::NextFloor},
      {"taken but not full-line", {"##.", "...", "..."}, empty, empty, testing::kLine2H, {0, 0}, Landing::None},
  };
  for (const Case& c : cases) {
    // One picture fills both the upper and the covered cells, since a cube laid straight on a
    // full-line cube also covers it. With (1, 0) covered the domino at (0, 0) is refused; with
    // only (0, 0) covered the domino at (1, 0) still lands.
    FloorCells cells{CellsOfPicture(rules, c.taken), CellsOfPicture(rules, c.fullLine), CellsOfPicture(rules, c.covered),
                     CellsOfPicture(rules, c.covered)};
    // CellsAt gives nothing for a figure that leaves the board, so LandingOf is asked only about
    // real cells. On side 3 the domino at (2, 0) would need column 3.
    const auto figure = rules.CellsAt(c.figure, c.at);
    EXPECT_EQ(figure ? LandingOf(cells, *figure) : Landing::None, c.expected) << c.name;
  }
}

// SettleLinesAndFloors has to go on until the current floor is no longer full. With both floors
// full it counts the first, brings the next floor's cubes down, finds those full too and counts
// again: two floors and an empty board. With only row 0 above, it stops after one floor and marks
// the promoted row as full.
TEST(CoreLines, FullRowsAndColumnsAreMarkedAndAFullFloorCompletes) {
  const BoardRules rules = SmallRules(3);
  struct Case {
    const char* name;
    std::vector<std::string> taken, upper;
    std::vector<std::string> fullLineAfter;
    int floorsAfter;
    std::vector<std::string> takenAfter;
  };
  const Case cases[] = {
      {"nothing full", {"##.", "#..", "..."}, {"...", "...", "..."}, {"...", "...", "..."}, 0, {"##.", "#..", "..."}},
      {"one row", {"###", "#..", "..."}, {"...", "...", "..."}, {"###", "...", "..."}, 0, {"###", "#..", "..."}},
      {"a row and a column", {"###", "#..", "#.."}, {"...", "...", "..."}, {"###", "#..", "#.."}, 0,
       {"###", "#..", "#.."}},
      {"the whole floor: the next floor's cubes become the current floor", {"###", "###", "###"},
       {"###", "...", "..."}, {"###", "...", "..."}, 1, {"###", "...", "..."}},
      {"two full floors at once", {"###", "###", "###"}, {"###", "###", "###"}, {"...", "...", "..."}, 2,
       {"...", "...", "..."}},
  };
  for (const Case& c : cases) {
    BoardState board;
    board.cells.taken = CellsOfPicture(rules, c.taken);
    board.cells.upper = board.cells.covered = CellsOfPicture(rules, c.upper);
    SettleLinesAndFloors(rules, board);
    EXPECT_EQ(board.cells.fullLine, CellsOfPicture(rules, c.fullLineAfter)) << c.name;
    EXPECT_EQ(board.floors, c.floorsAfter) << c.name;
    EXPECT_EQ(board.cells.taken, CellsOfPicture(rules, c.takenAfter)) << c.name;
    // A completed floor hands its upper cubes down, so nothing may stay above or be marked
    // covered; a stale mark would keep figures off cubes that are free to build on.
    if (c.floorsAfter > 0) {
      EXPECT_TRUE(board.cells.upper.none() && board.cells.covered.none()) << c.name;
    }
  }
}

TEST(CoreLines, LayingEarnsACoinACubeAndCoversTheCubesBelowANextFloorFigure) {
  const BoardRules rules = SmallRules(3);
  BoardState board;
  ASSERT_EQ(LayFigure(rules, board, testing::kLine2H, {0, 0}).landing, Landing::CurrentFloor);
  // Fills the last free cell of row 0, which turns its three cubes into ground for the next floor.
  // Without it the domino that follows would be refused.
  const Laid row = LayFigure(rules, board, testing::kSingle, {2, 0});
  EXPECT_EQ(row.settled.lines, 1);
  EXPECT_EQ(LayFigure(rules, board, testing::kLine2H, {0, 0}).landing, Landing::NextFloor);
  // One coin a cube, on either floor: 2 for the domino, 1 for the single cube and 2 for the domino
  // above make 5. The full row adds none of its own.
  EXPECT_EQ(board.coins, 5);
  EXPECT_EQ(board.cells.covered, CellsOfPicture(rules, {"##.", "...", "..."}));
  // The remaining uncovered full-line cube carries a single cube, nothing wider.
  EXPECT_EQ(LayFigure(rules, board, testing::kLine2H, {1, 0}).landing, Landing::None);
  EXPECT_EQ(LayFigure(rules, board, testing::kSingle, {2, 0}).landing, Landing::NextFloor);
  // Each floor keeps its own material for a cell, so the cube below still has its 2 after the
  // second domino has covered it.
  EXPECT_EQ(board.material[static_cast<std::size_t>(rules.IndexOf(0, 0))], 2);
  EXPECT_EQ(board.upperMaterial[static_cast<std::size_t>(rules.IndexOf(0, 0))], 2);
}

// The checkerboard leaves (1, 0), (0, 1), (2, 1) and (1, 2) free, no two of them side by side, so
// a single cube fits but a domino or a corner does not. A slot of -1 is empty and takes no part in
// the verdict.
TEST(CoreLose, LostOnlyWhenAnOfferedFigureExistsAndNoneFitsEitherFloor) {
  const BoardRules rules = SmallRules(3);
  struct Case {
    const char* name;
    std::vector<std::string> taken, fullLine;
    std::vector<int> offered;
    bool lost;
  };
  const std::vector<std::string> none = {"...", "...", "..."};
  const Case cases[] = {
      {"a domino fits the free row", {"###", "#.#", "..."}, none, {testing::kLine2H}, false},
      {"nothing fits: checkerboard holes", {"#.#", ".#.", "#.#"}, none, {testing::kLine2H, testing::kCorner}, true},
      {"a single cube always fits a floor that is not full", {"#.#", ".#.", "#.#"}, none,
       {testing::kLine2H, testing::kSingle}, false},
      {"no figure offered (between deals)", {"#.#", ".#.", "#.#"}, none, {-1, -1, -1}, false},
      {"the next floor takes it", {"###", ".#.", "#.#"}, {"###", "...", "..."}, {testing::kLine2H}, false},
      {"the next floor is too short for the line of three", {"###", ".#.", "#.#"}, {"###", "...", "..."},
       {testing::kLine3V}, true},
      {"an empty slot does not save a board where the other figure fits nowhere", {"#.#", ".#.", "#.#"}, none, {-1, testing::kCorner, -1}, true},
  };
  for (const Case& c : cases) {
    const FloorCells cells{CellsOfPicture(rules, c.taken), CellsOfPicture(rules, c.fullLine), {}, {}};
    EXPECT_EQ(IsLost(rules, cells, c.offered), c.lost) << c.name;
    // The same figures handed in by their cubes' offsets, moved away from (0, 0) as a scene's figure may be: the
    // answer is the same.
    std::vector<BoardFigure> shifted;
    // A figure given by offsets has no marker for an empty slot, so those are left out. With three
    // empty slots the list comes out empty, which also counts as not lost, and both calls agree.
    for (int figure : c.offered) {
      if (figure < 0) continue;
      FigureShape shape = rules.figures()[static_cast<std::size_t>(figure)].shape;
      // The cube at (0, 0) becomes (-2, 5), outside the board. FigureOnBoard must go by how the
      // cubes lie to one another, or a shifted figure would get other anchors and the two answers
      // could part.
      for (CellOffset& cube : shape.cubes) cube = {cube.column - 2, cube.row + 5};
      shifted.push_back(FigureOnBoard(rules.side(), shape));
    }
    EXPECT_EQ(IsLost(rules, cells, shifted), c.lost) << c.name << ", by offsets";
  }
}

// Four cubes across cannot stand on three columns, so the wide figure has no anchor to try and the
// board is lost. Adding a figure without cubes makes it no loss again, as does offering nothing.
TEST(CoreLose, AFigureWiderThanTheBoardFitsNowhereAndAFigureWithoutCubesIsNoLoss) {
  const BoardRules rules = SmallRules(3);
  const FloorCells empty;
  const BoardFigure wide = FigureOnBoard(3, {"Line4H", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}});
  EXPECT_TRUE(wide.anchors.none());
  EXPECT_TRUE(IsLost(rules, empty, std::vector<BoardFigure>{wide}));
  EXPECT_FALSE(IsLost(rules, empty, std::vector<BoardFigure>{wide, FigureOnBoard(3, {"Empty", {}, {}})}));
  EXPECT_FALSE(IsLost(rules, empty, std::vector<BoardFigure>{}));
}

// The corner and a single cube fill row 0, and a second single cube stands on (0, 0), so that cell
// takes two strikes to empty. Cell numbers run along the rows: 0 is (0, 0) and 1 is (1, 0). A
// strike at the empty (1, 1) reports false.
TEST(CoreAxe, TheTopCubeGoesFirstAndTheFullLineMarkOfTheStruckCubeWithIt) {
  const BoardRules rules = SmallRules(3);
  BoardState board;
  LayFigure(rules, board, testing::kCorner, {0, 0});
  LayFigure(rules, board, testing::kSingle, {2, 0});
  LayFigure(rules, board, testing::kSingle, {0, 0});  // on the next floor, above (0, 0)
  ASSERT_TRUE(board.cells.upper.test(0));
  EXPECT_TRUE(StrikeCube(rules, board, 0, 0));
  EXPECT_FALSE(board.cells.upper.test(0));
  EXPECT_FALSE(board.cells.covered.test(0));
  EXPECT_TRUE(board.cells.taken.test(0));
  EXPECT_TRUE(StrikeCube(rules, board, 0, 0));
  EXPECT_FALSE(board.cells.taken.test(0));
  EXPECT_FALSE(board.cells.fullLine.test(0));
  EXPECT_TRUE(board.cells.fullLine.test(1));  // the rest of the row keeps its mark, as on the scene's cubes
  EXPECT_FALSE(StrikeCube(rules, board, 1, 1));
}

// The steps a scene takes one at a time, each in its own moment: a cube taken off without the line search, the
// floor counted, then its next floor's cubes promoted.
TEST(CoreSteps, TakingTheTopCubeSettlesNothingAndAFloorCompletesInTwoSteps) {
  const BoardRules rules = SmallRules(3);
  BoardState board;
  // Anchors are column first, so the three lines stand in columns 0, 1 and 2 and fill all nine
  // cells. The last LayFigure completes the floor by itself and leaves the count at 1.
  for (int row = 0; row < 3; ++row) LayFigure(rules, board, testing::kLine3V, {row, 0});
  ASSERT_EQ(board.floors, 1);
  // A full current floor but for one cell, with row 0 full and a cube on top of (0, 0).
  for (int column = 0; column < 3; ++column) PlantCube(rules, board, column, 0, 1);
  PlantCube(rules, board, 0, 1, 1);
  PlantCube(rules, board, 1, 1, 1);
  // Row 0 must be marked full before the next cube is planted: that one finds (0, 0) taken and
  // goes on top of it, into upper.
  SettleLinesAndFloors(rules, board);
  PlantCube(rules, board, 0, 0, 7);
  ASSERT_TRUE(board.cells.upper.test(0));

  EXPECT_TRUE(TakeTopCube(rules, board, 0, 0));
  EXPECT_FALSE(board.cells.upper.test(0));
  EXPECT_TRUE(board.cells.taken.test(0));
  // Nothing stands on (1, 0), so the current floor's own cube goes, together with its mark.
  EXPECT_TRUE(TakeTopCube(rules, board, 1, 0));
  EXPECT_TRUE(board.cells.fullLine.test(0)) << "the rest of the row keeps its mark: nothing was settled";
  EXPECT_FALSE(board.cells.fullLine.test(1));
  EXPECT_FALSE(TakeTopCube(rules, board, 2, 2));
  EXPECT_FALSE(TakeTopCube(rules, board, 3, 0)) << "off the board";

  PlantCube(rules, board, 0, 0, 7);
  // Only the count moves here. Four of the nine cells are taken at this point and it still rises
  // from 1 to 2, so the caller must know that the floor is complete before calling.
  CountCompletedFloor(board);
  EXPECT_EQ(board.floors, 2);
  EXPECT_TRUE(board.cells.taken.test(1 + 3)) << "counted, not yet promoted";
  // The upper cube at (0, 0) replaces the whole current floor and brings its material 7 along; the
  // old cubes, marks and covers are gone.
  PromoteNextFloor(board);
  EXPECT_EQ(board.cells.taken, CellBits::Cell(0));
  EXPECT_EQ(board.material[0], 7);
  EXPECT_TRUE(board.cells.upper.none());
  EXPECT_TRUE(board.cells.fullLine.none());
  EXPECT_TRUE(board.cells.covered.none());
}

}  // namespace
}  // namespace sky::core

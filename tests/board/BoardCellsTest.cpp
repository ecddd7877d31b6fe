/*
 * Pins the board's geometry: which cell a world point falls in, where a cell's centre lies, and
 * how high the current and next floors are. A table tests the point-to-cell sum on one axis, then
 * a built 9 by 9 board is checked both ways, from cell to centre and back. The last test holds the
 * automatic floor layout to cell centres, where rounding cannot tip a point into a neighbour.
 */
#include <gtest/gtest.h>

#include "board/AutoBuild.h"
#include "board/Board.h"
#include "tests/board/BoardFixture.h"

namespace sky {
namespace {

struct MappingCase {
  // One axis at a time. The index is the distance from the low edge in cells, less half a cell,
  // rounded: half 4.5 and point -0.5 give 4.0 - 0.5 = 3.5, so cell 4, while point -1.5 gives 2.5,
  // so cell 2.
  float half, point, centre, grid;
  int cell;
};

TEST(BoardCells, WorldPointMapsToTheNearestCellWithHalvesToEven) {
  const MappingCase cases[] = {
      {4.5f, -4.4f, 0, 1, 0},         {4.5f, -2.f, 0, 1, 2},       {4.5f, -1.5f, 0, 1, 2},   // 2.5 cells: column 2
      {4.5f, -0.5f, 0, 1, 4},         {4.5f, 0.f, 0, 1, 4},        {4.5f, 4.4f, 0, 1, 8},
      {4.5f, -1.4999999f, 0, 1, 2},   // the single-precision sum is exactly 2.5; in double it would be above
      {4.5f, -6.f, -4.5f, 1, 2},      {4.5f, -5.f, -4.5f, 1, 4},   // rows of a board centred on z = -4.5
      {9.f, -3.f, 0, 2, 2},           {9.f, -1.f, 0, 2, 4},        // cell size 2: 2.5 and 3.5 cells
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point << " centre " << c.centre << " grid " << c.grid);
    EXPECT_EQ(CellIndexOf(c.half, c.point, c.centre, c.grid), c.cell);
  }
}

using BoardCellTest = testutil::BoardTest;

TEST_F(BoardCellTest, CellsTablesAndHeightsFollowTheBoard) {
  BuildBoard(9);
  EXPECT_EQ(board->takenTable().size(), 9u);
  EXPECT_EQ(board->takenTable()[0].size(), 9u);
  EXPECT_EQ(board->rules().side(), 9);
  EXPECT_TRUE(board->state().cells.nextFloorFree().none());
  EXPECT_EQ(board->transform().localScale(), Vector3(9, 10, 9));
  struct Centre {
    int column, row;
    float x, z;
  };
  for (const Centre& c : {Centre{0, 0, -4, -8.5f}, Centre{4, 4, 0, -4.5f}, Centre{8, 8, 4, -0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    const Vector3 centre = board->CellCentre(c.column, c.row);
    EXPECT_FLOAT_EQ(centre.x, c.x);
    EXPECT_FLOAT_EQ(centre.z, c.z);
    EXPECT_EQ(board->CellOf(centre), (IntPair{c.column, c.row}));
  }
  // Each counted floor lifts both heights by 1.5: with a count of 2, -1.2 + 2 * 1.5 = 1.8.
  EXPECT_FLOAT_EQ(board->CurrentFloorHeight(), -1.2f);
  EXPECT_FLOAT_EQ(board->NextFloorHeight(), 0.3f);
  board->SetFloorCount(2);
  EXPECT_FLOAT_EQ(board->CurrentFloorHeight(), 1.8f);
  EXPECT_FLOAT_EQ(board->NextFloorHeight(), 3.3f);
}

TEST_F(BoardCellTest, FreshInstallStartsTheTutorialOnceNeitherKeyIsSet) {
  GameStore::SetBool("isTutorial", false);
  BuildBoard(9);
  EXPECT_TRUE(board->isTutorial);
}

TEST(BoardCells, SevenBySevenFloorIsLaidOnCellCentresNeverOnTheEdge) {
  const std::vector<Vector3> points = AutoBuild::FloorPoints(false);
  ASSERT_EQ(points.size(), 49u);
  for (const Vector3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.z);
    // Cell centres of the 7 by 7 board lie on whole x and on z = -7.5 .. -1.5.
    EXPECT_FLOAT_EQ(p.x, std::round(p.x));
    EXPECT_GT(p.x, -3.5f);
    EXPECT_LT(p.x, 3.5f);
    // Floor rounds down for negative z too: -7.5 gives -7.5 + 8 = 0.5.
    EXPECT_FLOAT_EQ(p.z - std::floor(p.z), 0.5f);
  }
}

}  // namespace
}  // namespace sky

/*
 * Checks where a figure's cubes lie around its root, and whether its drag limits let it reach the
 * board's edge cells without passing them. Both tests run a table of cases through KindFrom, which
 * turns a list of cells into a bare figure kind, and SCOPED_TRACE puts the case name into failure
 * messages. The second table holds fragments of the messages DragLimitProblem returns, so
 * rewording a message there can break a case here.
 */
#include "board/FigureGeometry.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

FigureKind KindFrom(std::vector<FigureCell> cells, FigureDragLimits offset = {}) {
  FigureKind figure{"F", {}, offset};
  // Cubes keep the order of the cells, so index i means the same cube in a case's lists and in
  // LocalPosition.
  for (const FigureCell& cell : cells) figure.Cubes.push_back({cell, 1});
  return figure;
}

TEST(FigureGeometry, CubesAreCentredOnTheRoot) {
  struct Case {
    const char* name;
    std::vector<FigureCell> cells;
    std::vector<std::pair<float, float>> expected;
  };
  // The centre is the middle of the cells' bounding box, not the average of the cubes: the corner
  // spans 0 to 1 both ways, so cell (0, 0) lands at -0.5, where an average would give about -0.33.
  const Case cases[] = {
      {"single", {{0, 0}}, {{0.0f, 0.0f}}},
      {"row of three", {{0, 0}, {1, 0}, {2, 0}}, {{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}},
      {"corner", {{0, 0}, {1, 0}, {0, 1}}, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}}},
      {"negative offsets", {{-2, 3}, {-1, 3}}, {{-0.5f, 0.0f}, {0.5f, 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FigureKind figure = KindFrom(c.cells);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_FLOAT_EQ(LocalPosition(figure, i).x, c.expected[i].first);
      EXPECT_FLOAT_EQ(LocalPosition(figure, i).z, c.expected[i].second);
    }
  }
}

// Held at its limits, a figure's cubes stand over the board's edge cells and no further, on both board sizes.
TEST(FigureGeometry, DragLimitsMustReachTheEdgesOfTheBoard) {
  struct Case {
    const char* name;
    std::vector<FigureCell> cells;
    // The first number bounds x on both sides and the third is the highest z, both for the 9 by 9
    // board. The 7 by 7 board takes one off each: 2.5 is held at x = 1.5, and -1.5 at z = -2.5.
    FigureDragLimits offset;
    int countBlock;
    const char* problem;  // nullptr: fits
  };
  const std::vector<FigureCell> single = {{0, 0}}, row = {{0, 0}, {1, 0}, {2, 0}}, column = {{0, 0}, {0, 1}};
  // On the 9 by 9 board the column is x + 4, rounded: a row of three held at 2.7 has its last cube
  // at 3.7, which still gives column 8. The row is z + 8.5: a column of two held at -2.2 has its
  // upper cube at -1.7, so 6.8 gives row 7.
  const Case cases[] = {
      {"the default limits on a 9 by 9 board", single, {}, 9, nullptr},
      // x from -3 to 3 and z at most -1.5 on the small board: the outer column and the top row are reached.
      {"the default limits on a 7 by 7 board", single, {}, 7, nullptr},
      {"a row of three", row, {3, 0, -0.5f}, 9, nullptr},
      {"a row of three, small board", row, {3, 0, -0.5f}, 7, nullptr},
      {"a row of three held short of the cell centres", row, {2.7f, 0, -0.5f}, 9, nullptr},
      {"a row of three with the default limits", row, {}, 9, "reach column 9 instead of 8"},
      {"a column of two", column, {4, 0, -1}, 7, nullptr},
      {"a column of two held too low", column, {3.7f, 0, -2.2f}, 9, "held at z = -2.2 its cubes reach row 7"},
      {"a column of two held too high", column, {3.7f, 0, -0.3f}, 9, "reach row 9 instead of 8"},
      {"limits that keep the outer columns out of reach", single, {3.0f, 0, -0.5f}, 9, "reach column 7 instead of 8"},
      {"a figure wider than the board", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, {0.2f, 0, -1},
       7, "is too large for a 7 by 7 board"},
      {"limits below one cell on the small board", single, {0.5f, 0, -1}, 7, "cannot be moved sideways"},
      // On a border the cell mapping gives halves to the even cell: a column of three would cover rows 6, 6 and 8.
      {"a column of three with its cubes on the row borders", {{0, 0}, {0, 1}, {0, 2}}, {4, 0, -2}, 9,
       "held at z = -2 a cube stands on the border between two cells"},
      {"a column of two on the row borders of the small board", column, {4, 0, -1.5f}, 7,
       "held at z = -2.5 a cube stands on the border"},
      {"a single cube on a column border", single, {3.5f, 0, -0.5f}, 9, "held at x = 3.5 a cube stands on the border"},
      {"a row of three on the column borders of the small board", row, {2.5f, 0, -0.5f}, 7, "held at x = 1.5 a cube stands on the border"},
      {"a cube just off a border", single, {4, 0, -0.95f}, 9, "held at z = -0.95 a cube stands on the border"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problem = DragLimitProblem(KindFrom(c.cells, c.offset), c.countBlock);
    if (!c.problem) {
      // The streamed part runs only when the check fails, so *problem is read only when there is a
      // message.
      EXPECT_FALSE(problem) << *problem;
      continue;
    }
    // ASSERT leaves the test here, because the next line reads *problem; the remaining cases are
    // then not run.
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <string>

#include "tests/app/InProcessGameTest.h"

namespace sky::testutil {
namespace {

// The drag's pointer path in the shipped 9 by 9 game, the one the autoplay bot moves along.
class DragPointerTest : public InProcessGameTest {};

// The left slot's horizontal line reaches past the screen's left edge: the press goes to a cube that shows.
TEST_F(DragPointerTest, FigurePartlyOffTheScreenIsPickedUpByACubeThatShows) {
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\noffer Line3H Single Single\ndrag 0 0 0\nframes 30\ndump\n"), 0)
      << err_.str();
  const auto board = Dumps().at(0)["board"];
  EXPECT_EQ(board["usedSpace"][0], "111000000") << board.dump();
}

// The drag limits stop a figure's outer cube on the board's last cell: cells of the edge columns are still reached.
TEST_F(DragPointerTest, EdgeColumnsAreReachedWithinTheDragLimits) {
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\noffer Single Line3H Single\ndrag 0 8 0\ndrag 1 6 1\n"
                "frames 30\ndump\n"),
            0)
      << err_.str();
  const auto board = Dumps().at(0)["board"];
  EXPECT_EQ(board["usedSpace"][0], "000000001") << board.dump();
  EXPECT_EQ(board["usedSpace"][1], "000000111") << board.dump();
}

}  // namespace
}  // namespace sky::testutil

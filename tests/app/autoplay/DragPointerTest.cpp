#include <gtest/gtest.h>

#include <string>

#include "tests/app/InProcessGameTest.h"

namespace sky::testutil {
namespace {

// The drag's pointer path in the shipped 9 by 9 game, the one the autoplay bot moves along.
class DragPointerTest : public InProcessGameTest {};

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

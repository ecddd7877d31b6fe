/*
 * Compares the scores of moves on small [column][row] tables. Most checks are about order, so the
 * weights may change as long as a completed floor beats a line and a line beats mere contact; only
 * contact and next-floor cubes are checked to exact values.
 */
#include "app/autoplay/MoveScore.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using Table = std::vector<std::vector<int>>;

// A 3 by 3 floor [column][row]: row 0 lacks (2, 0); the rest is free but (0, 1) and (0, 2).
const Table kTaken = {{1, 1, 1}, {1, 0, 0}, {0, 0, 0}};

TEST(MoveScore, CompletedLineOutweighsContact) {
  const double line = ScoreCurrentFloorMove(kTaken, {{2, 0}});    // completes row 0
  const double packed = ScoreCurrentFloorMove(kTaken, {{2, 1}, {2, 2}});  // against the edge, no line
  EXPECT_GT(line, packed);
  EXPECT_GE(line, MoveScore::kLine);
}

TEST(MoveScore, CompletedFloorOutweighsEverything) {
  const Table almost = {{1, 1, 1}, {1, 1, 1}, {1, 1, 0}};
  // (2, 2) is the last free cell of this table, so the move fills the floor; the next check shows
  // that a line alone stays below kFloor.
  EXPECT_GE(ScoreCurrentFloorMove(almost, {{2, 2}}), MoveScore::kFloor);
  EXPECT_LT(ScoreCurrentFloorMove(kTaken, {{2, 0}}), MoveScore::kFloor);
}

TEST(MoveScore, LeavingASmallHoleCosts) {
  const Table empty = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const double cornerCut = ScoreCurrentFloorMove(empty, {{1, 0}, {0, 1}});  // (0, 0) left alone
  // Each of the two cubes touches one edge, and the cost of the hole has to outweigh what that
  // contact earns.
  EXPECT_LT(cornerCut, 0);
  EXPECT_LT(cornerCut, ScoreCurrentFloorMove(empty, {{0, 0}, {1, 0}}));
}

TEST(MoveScore, ContactCountsCubesAndEdgesAround) {
  const Table empty = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  EXPECT_DOUBLE_EQ(ScoreCurrentFloorMove(empty, {{1, 1}}), 0) << "the centre touches nothing";
  EXPECT_DOUBLE_EQ(ScoreCurrentFloorMove(empty, {{0, 1}}), 1) << "one edge";
  EXPECT_DOUBLE_EQ(ScoreNextFloorMove({{0, 0}, {1, 0}}), 2 * MoveScore::kNextFloorCube);
}

}  // namespace
}  // namespace sky

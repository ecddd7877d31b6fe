/*
 * Tests the board's rule checker on hand-made snapshots, without running the game. A sound board
 * must yield no violation, and each small breakage of it must yield violations of one expected
 * rule and no other. Each table entry edits a fresh copy of the sound board before
 * CheckBoardInvariants judges it, so an edit must also repair the side effects it has on other
 * rules.
 */
#include "app/autoplay/BoardInvariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sky {
namespace {

// A sound 3 by 3 board: row 0 full of full-line cubes, one of them carrying a next-floor cube; one plain cube at
// (1, 1); a figure held with its own two cubes; two coins for... every cube laid.
BoardSnapshot SoundBoard() {
  BoardSnapshot b;
  b.countBlock = 3;
  // Indexed by column, then row: the middle list {1, 1, 0} is column 1, taken at rows 0 and 1.
  b.usedSpace = {{1, 0, 0}, {1, 1, 0}, {1, 0, 0}};
  // The order is id, column, row, isFullLine, isUp: {1, 0, 0, true, true} is the full-line cube at
  // (0, 0) that carries cube 5. The table's edits rely on these positions.
  b.currentFloor = {{1, 0, 0, true, true}, {2, 1, 0, true, false}, {3, 2, 0, true, false}, {4, 1, 1, false, false}};
  b.nextFloor = {{5, 0, 0, false, false}};
  // (1, 1) comes last, so a pop_back in the table leaves cube 4 without its key.
  b.dictKeys = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
  b.figureHeld = true;
  b.heldFigureOffered = true;
  b.heldCubes = {10, 11};
  // Four cubes on the current floor and one on the next make 5; the two held cubes are not
  // counted.
  b.cubesLaid = 5;
  b.coinsEarned = 5;
  return b;
}

struct BrokenBoard {
  const char* what;
  std::function<void(BoardSnapshot&)> breakIt;
  Invariant expected;
};

const BrokenBoard kBroken[] = {
    {"a taken cell with no cube", [](BoardSnapshot& b) { b.usedSpace[2][2] = 1; }, Invariant::UsedSpace},
    {"a free cell under a cube", [](BoardSnapshot& b) { b.usedSpace[1][1] = 0; }, Invariant::UsedSpace},
    {"two cubes on one cell",
     [](BoardSnapshot& b) {
       // Cube 4 already lies at (1, 1). The totals go from 5 to 6 with the new cube, so the coin
       // rule still holds.
       b.currentFloor.push_back({6, 1, 1, false, false});
       b.cubesLaid = b.coinsEarned = 6;
     },
     Invariant::UsedSpace},
    {"a table of the wrong size", [](BoardSnapshot& b) { b.usedSpace.pop_back(); }, Invariant::UsedSpace},
    {"a key with no cube", [](BoardSnapshot& b) { b.dictKeys.push_back({2, 2}); }, Invariant::Dict},
    {"a cube with no key", [](BoardSnapshot& b) { b.dictKeys.pop_back(); }, Invariant::Dict},
    {"a key that is no whole cell", [](BoardSnapshot& b) { b.dictKeysWhole = false; }, Invariant::Dict},
    {"a next-floor cube on a cube not marked isUp", [](BoardSnapshot& b) { b.currentFloor[0].isUp = false; },
     Invariant::NextFloor},
    {"a next-floor cube on a plain cube",
     [](BoardSnapshot& b) {
       // Cube 5 moves onto cube 4, which gets isUp so that its missing isFullLine is the only
       // thing wrong.
       b.nextFloor[0].column = 1;
       b.nextFloor[0].row = 1;
       b.currentFloor[3].isUp = true;
       b.currentFloor[0].isUp = false;  // the cube it left carries nothing now
     },
     Invariant::NextFloor},
    {"a next-floor cube on nothing",
     [](BoardSnapshot& b) {
       b.nextFloor[0].column = 2;
       b.nextFloor[0].row = 2;
       b.currentFloor[0].isUp = false;  // the cube it left carries nothing now
     },
     Invariant::NextFloor},
    {"two next-floor cubes on one cell",
     [](BoardSnapshot& b) {
       b.nextFloor.push_back({6, 0, 0, false, false});
       b.cubesLaid = b.coinsEarned = 6;
     },
     Invariant::NextFloor},
    {"a coin short", [](BoardSnapshot& b) { b.coinsEarned = 4; }, Invariant::Coins},
    {"a coin too many", [](BoardSnapshot& b) { b.coinsEarned = 6; }, Invariant::Coins},
    {"a held figure no longer offered", [](BoardSnapshot& b) { b.heldFigureOffered = false; }, Invariant::HeldFigure},
    {"a held figure's cube on the board", [](BoardSnapshot& b) { b.heldCubes.push_back(4); }, Invariant::HeldFigure},
    {"a covered cube with nothing on top",
     [](BoardSnapshot& b) {
       // Cube 1 keeps isUp with nothing above it; removing cube 5 brings the totals down to 4.
       b.nextFloor.clear();
       b.cubesLaid = b.coinsEarned = 4;
     },
     Invariant::Covered},
    {"a full row with an unmarked cube once the sweep is over",
     [](BoardSnapshot& b) { b.currentFloor[1].isFullLine = false; }, Invariant::LinesMarked},
    {"a floor completed over free cells",
     [](BoardSnapshot& b) {
       b.floorsCompleted = 1;
       b.freeCellsBefore = 2;
     },
     Invariant::FloorFull},
};

TEST(BoardInvariants, SoundBoardBreaksNoRule) {
  EXPECT_TRUE(CheckBoardInvariants(SoundBoard()).empty());
  BoardSnapshot empty;
  empty.countBlock = 2;
  empty.usedSpace = {{0, 0}, {0, 0}};
  EXPECT_TRUE(CheckBoardInvariants(empty).empty()) << "a fresh board with nothing held";
  BoardSnapshot completed = SoundBoard();
  completed.floorsCompleted = 1;
  completed.freeCellsBefore = 0;
  EXPECT_TRUE(CheckBoardInvariants(completed).empty()) << "a floor completed once every cell was taken";
  BoardSnapshot sweeping = SoundBoard();
  // The same unmarked cube breaks a rule in the table above, where settled keeps its default.
  sweeping.settled = false;
  sweeping.currentFloor[1].isFullLine = false;
  EXPECT_TRUE(CheckBoardInvariants(sweeping).empty()) << "a full row not marked yet while its sweep is under way";
}

TEST(BoardInvariants, EachBrokenRuleIsReportedAndNoOther) {
  for (const BrokenBoard& row : kBroken) {
    SCOPED_TRACE(row.what);
    BoardSnapshot board = SoundBoard();
    row.breakIt(board);
    const std::vector<InvariantViolation> found = CheckBoardInvariants(board);
    // Without this an empty result would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(found.empty());
    for (const InvariantViolation& v : found) {
      EXPECT_EQ(v.invariant, row.expected) << v.detail;
      EXPECT_FALSE(v.detail.empty());
    }
  }
}

TEST(BoardInvariants, DetailNamesTheCell) {
  BoardSnapshot board = SoundBoard();
  board.usedSpace[2][1] = 1;
  const std::vector<InvariantViolation> found = CheckBoardInvariants(board);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].detail, "(2, 1) is taken with no cube on it");
  EXPECT_STREQ(InvariantName(found[0].invariant), "usedSpace");
}

}  // namespace
}  // namespace sky

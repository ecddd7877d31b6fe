#include "app/autoplay/BoardSnapshot.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/BoardInvariants.h"
#include "app/autoplay/CoreAgreement.h"
#include "app/autoplay/LaidCubeTally.h"
#include "board/Board.h"
#include "economy/ShopManager.h"
#include "tests/app/InProcessGameTest.h"

namespace sky::testutil {
namespace {

// The snapshot and the laid-cube tally read from the shipped 9 by 9 game after real drops.
class BoardSnapshotTest : public InProcessGameTest {};

TEST_F(BoardSnapshotTest, LiveBoardReadsSoundAndItsBreakageIsFound) {
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream start("set bool isTutorial true\nstart RatingGame\noffer Single Line3H Square2\n");
    if (int failed = runner.Run(start)) return failed;
    Board& board = *Board::Instance;
    LaidCubeTally tally;
    tally.Update(board);
    const long long coins = ShopManager::Instance->coin;
    std::istringstream drops("drag 0 4 4\ndrag 1 2 2\nwait 1\n");
    if (int failed = runner.Run(drops)) return failed;

    BoardSnapshot snapshot = TakeBoardSnapshot(board);
    snapshot.cubesLaid = tally.Update(board);
    snapshot.coinsEarned = ShopManager::Instance->coin - coins;
    EXPECT_EQ(snapshot.cubesLaid, 4);
    EXPECT_EQ(snapshot.currentFloor.size(), 4u);
    EXPECT_EQ(snapshot.dictKeys.size(), 4u);
    EXPECT_FALSE(snapshot.figureHeld);
    EXPECT_TRUE(CheckBoardInvariants(snapshot).empty());
    EXPECT_EQ(tally.Update(board), 4) << "cubes already counted are not counted again";

    // The view loses a cube object while the core keeps its cell: a taken cell with nothing on it.
    const PlacedCube lost = board.firstFloor.back();
    board.firstFloor.pop_back();
    const auto found = CheckBoardInvariants(TakeBoardSnapshot(board));
    EXPECT_FALSE(found.empty());
    bool usedSpaceFound = false;
    for (const InvariantViolation& v : found) {
      // Both views of the core's cells (usedSpace and dict) name the cell the view has no cube on.
      EXPECT_TRUE(v.invariant == Invariant::UsedSpace || v.invariant == Invariant::Dict) << v.detail;
      usedSpaceFound = usedSpaceFound || v.invariant == Invariant::UsedSpace;
    }
    EXPECT_TRUE(usedSpaceFound);
    board.firstFloor.push_back(lost);
    return 0;
  });
  EXPECT_EQ(code, 0) << err_.str();
}

// The cubes of a live board show its model at every frame, a sweep under way included; a cube that shows another
// mark, or one the view lost, is named by its cell.
TEST_F(BoardSnapshotTest, TheCubesShowTheBoardsModelAndADifferenceNamesItsCell) {
  const int code = RunWith([&](ScenarioRunner& runner) {
    // Row 8 full but for its last cell, then the cube that completes it, a figure on top of its swept cubes.
    std::istringstream start(
        "set bool isTutorial true\nstart RatingGame\n"
        "autoplant 0 8\nautoplant 1 8\nautoplant 2 8\nautoplant 3 8\nautoplant 4 8\nautoplant 5 8\nautoplant 6 8\n"
        "autoplant 7 8\nframes 1\nautoplant 8 8\nframes 10\n");
    if (int failed = runner.Run(start)) return failed;
    Board& board = *Board::Instance;
    EXPECT_FALSE(board.isSettled()) << "the row is being swept";
    EXPECT_TRUE(CompareViewWithModel(TakeBoardSnapshot(board), board.rules()).empty());
    std::istringstream more("wait 2\noffer Line3H Line3H Line3H\ndrag 0 0 8\nwait 2\n");
    if (int failed = runner.Run(more)) return failed;
    EXPECT_FALSE(board.secondFloor.empty()) << "a figure stands on the swept row";
    const BoardSnapshot sound = TakeBoardSnapshot(board);
    EXPECT_TRUE(CompareViewWithModel(sound, board.rules()).empty());
    EXPECT_TRUE(sound.model.fullLine.test(board.rules().IndexOf(4, 8)));

    BoardSnapshot wrongMark = sound;
    for (CubeView& c : wrongMark.currentFloor)
      if (c.column == 4 && c.row == 8) c.isFullLine = false;
    const auto marks = CompareViewWithModel(wrongMark, board.rules());
    EXPECT_EQ(marks.size(), 1u);
    if (marks.size() != 1) return 1;
    EXPECT_EQ(marks[0].invariant, Invariant::View);
    EXPECT_EQ(marks[0].detail, "full-line look differs at (4, 8): core only");

    const PlacedCube lost = board.secondFloor.back();
    board.secondFloor.pop_back();
    const auto next = CompareViewWithModel(TakeBoardSnapshot(board), board.rules());
    board.secondFloor.push_back(lost);
    EXPECT_EQ(next.size(), 1u);
    if (next.size() != 1) return 1;
    EXPECT_EQ(next[0].invariant, Invariant::View);
    EXPECT_NE(next[0].detail.find("next floor's cubes differs at"), std::string::npos) << next[0].detail;
    return 0;
  });
  EXPECT_EQ(code, 0) << err_.str();
}

}  // namespace
}  // namespace sky::testutil

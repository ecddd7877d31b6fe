#include "app/autoplay/BoardSnapshot.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/BoardInvariants.h"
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

}  // namespace
}  // namespace sky::testutil

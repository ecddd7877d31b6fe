/*
 * Checks when the board declares the game lost and what is left of it after a continue. A test
 * fills the current floor except for chosen cells, offers figures and calls DetectLose, which
 * weighs the figures against the free cells. A loss shows in board->isGameOver and also in the
 * state and panel of gameOver. Once declared, a loss stays, so tests that need a second game call
 * TearDown and SetUp themselves.
 */
#include <string>
#include <vector>

#include "tests/board/GameOverFixture.h"

namespace sky::testutil {
namespace {

class LoseTest : public GameOverTest {
 protected:
  void SetUp() override {
    GameOverTest::SetUp();
    BuildGame();
  }
  bool Lost() const { return board->isGameOver; }
};

const Offsets kPair = {{0, 0}, {1, 0}};         // two cubes side by side
const Offsets kColumnPair = {{0, 0}, {0, 1}};   // two cubes one above the other
const Offsets kSingle = {{0, 0}};

// Free cells (2,2) and (4,4): nothing of two cubes fits on the current floor.
const std::vector<IntPair> kTwoLooseCells = {{2, 2}, {4, 4}};

struct LoseCase {
  const char* name;
  std::vector<IntPair> freeCells;
  std::vector<Offsets> offered;
  bool lost;
};

TEST_F(LoseTest, DecidesFromTheOfferedFiguresOnTheCurrentFloor) {
  // Cells are column and row. The pair with (7,3) and (8,3) free fits at column 7; with only (8,3)
  // free it would need column 9, and the last one is 8. The figure with offset -1 has to be placed
  // at (1,5) so that its second cube lands on (0,5).
  const std::vector<LoseCase> cases = {
      {"no figure fits", kTwoLooseCells, {kPair, kColumnPair}, true},
      {"a single cube after figures that do not fit", kTwoLooseCells, {kPair, kColumnPair, kSingle}, false},
      {"no figure offered", kTwoLooseCells, {}, false},
      {"a pair fits two free cells side by side", {{7, 3}, {8, 3}}, {kColumnPair, kPair}, false},
      {"a pair does not fit over the board's edge", {{8, 3}}, {kPair}, true},
      {"negative offsets reach back from the shift", {{0, 5}, {1, 5}}, {{{0, 0}, {-1, 0}}}, false},
  };
  for (const LoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new game, or the loss of the first case would still be set in the next.
    TearDown();
    SetUp();
    FillAllBut(c.freeCells);
    for (const Offsets& figure : c.offered) Offer(figure);
    board->DetectLose();
    EXPECT_EQ(Lost(), c.lost);
    EXPECT_EQ(gameOver->isPreGameOver, c.lost);
    EXPECT_EQ(Shown(gameOver->PreGameOverPanel), c.lost);
  }
}

TEST_F(LoseTest, AFullFloorAndTheTutorialAreNeverLost) {
  // No pair fits on a floor without a free cell, so a test of the fit alone would call this a
  // loss.
  FillAllBut({});
  Offer(kPair);
  board->DetectLose();
  EXPECT_FALSE(Lost()) << "a full floor is completed, not lost";

  TearDown();
  SetUp();
  // The same cells and figure lose an ordinary game, so only the tutorial flag keeps this one
  // going.
  FillAllBut(kTwoLooseCells);
  Offer(kPair);
  board->isTutorial = true;
  board->DetectLose();
  EXPECT_FALSE(Lost());
  EXPECT_FALSE(gameOver->isPreGameOver);
}

TEST_F(LoseTest, UncoveredFullLineCubesKeepTheGameGoingAndCoveredOnesDoNot) {
  // The current floor is full but for two loose cells; row 0 is a full line.
  FillAllBut(kTwoLooseCells);
  for (const PlacedCube& f : board->firstFloor)
    if (f.cube->indexPos.y == 0) board->MarkFullLine(*f.cube);
  Offer(kPair);
  board->DetectLose();
  EXPECT_FALSE(Lost()) << "the pair fits one floor up, on row 0";
  // Row 0 is marked as a full line, so its cells are open on the floor above; cell (0,1) lies in
  // the unmarked row 1 and stays closed.
  EXPECT_TRUE(board->state().cells.nextFloorFree().test(board->rules().IndexOf(0, 0)));
  EXPECT_FALSE(board->state().cells.nextFloorFree().test(board->rules().IndexOf(0, 1)));

  // Every other cube of row 0 carries a cube already: no two uncovered full-line cubes stand side by side.
  for (int c = 0; c < 9; c += 2) PutOnTop(c, 0);
  // Columns 0, 2, 4, 6 and 8 are covered now, which leaves 1, 3, 5 and 7 with no neighbour for a
  // pair.
  board->DetectLose();
  EXPECT_TRUE(Lost());
}

TEST_F(LoseTest, AGameAlreadyLostIsNotLostAgain) {
  FillAllBut(kTwoLooseCells);
  Offer(kPair);
  board->DetectLose();
  ASSERT_TRUE(gameOver->isPreGameOver);
  // Lets the countdown run for a second, so that a restart would change the timer.
  Seconds(1);
  const float timer = gameOver->PreGameOverPanelTimer;
  board->DetectLose();
  EXPECT_FLOAT_EQ(gameOver->PreGameOverPanelTimer, timer) << "the countdown is not restarted";
  EXPECT_TRUE(gameOver->isPreGameOver);
}

TEST_F(LoseTest, NoLossIsDeclaredWhileTheBoardIsRebuiltOnlyOnceItStands) {
  FillAllBut(kTwoLooseCells);
  Offer(kPair);
  board->BeginRebuild();
  // Both requests come during the rebuild. They are put off and answered by a single test in
  // EndRebuild.
  board->DetectLose();
  board->DetectLose();
  EXPECT_FALSE(Lost());
  EXPECT_FALSE(gameOver->isPreGameOver);
  board->EndRebuild();
  EXPECT_TRUE(Lost());
  EXPECT_EQ(board->loseTestsRun(), 1) << "one test after the rebuild, however many were asked for during it";
}

TEST_F(LoseTest, ContinueEmptiesTheNextFloorAndLeavesTheCurrentFloorAlone) {
  // The cubes are marked as full lines so that they can carry the two cubes put on top.
  FillAllBut(kTwoLooseCells, /*fullLine=*/true);
  PutOnTop(0, 0);
  PutOnTop(5, 5);
  // Taken before the continue empties secondFloor, so the test can still ask about the object
  // afterwards.
  const Ref<GameObject> top = board->secondFloor[0].objectCube;
  const std::size_t cells = board->takenCells().size();
  board->ContinueReward();
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_EQ(board->takenCells().size(), cells) << "dict holds the current floor, which keeps every cube";
  EXPECT_TRUE(board->state().cells.taken.test(board->rules().IndexOf(0, 0)));
  EXPECT_TRUE(board->state().cells.taken.test(board->rules().IndexOf(5, 5)));
  // The cubes below must lose their covered mark along with the cubes they carried, or they would
  // still count as covered.
  EXPECT_FALSE(CubeAt(board->firstFloor, 0, 0)->isUp);
  EXPECT_FALSE(CubeAt(board->firstFloor, 5, 5)->isUp);
  EXPECT_EQ(board->takenTable()[0][0], 1);
  Frames(1);
  EXPECT_FALSE(top) << "the next floor's cube objects are destroyed";
}

}  // namespace
}  // namespace sky::testutil

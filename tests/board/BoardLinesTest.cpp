/*
 * Tests what follows a completed row or column: the timed sweep to the full-line look, the floor
 * check, the completed floor turning into a storey, and the lose test. A typical case plants all
 * but one cell by code, drops the last cube by hand and watches the board frame by frame. Waits of
 * 1.5 s let a sweep end before the next step. Other cases build floors within one call, with no
 * frames in between, and probe the limits of the 7 by 7 board.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/HeightRuler.h"
#include "platform/core/Time.h"
#include "tests/board/BoardFixture.h"
#include "world/LevelManager.h"

namespace sky {
namespace {

using LinesTest = testutil::BoardTest;

// Compares the mesh pointer, not its content: true once the cube shares the very mesh given as
// lineMesh.
bool ShowsFullLine(const Cube& cube, const std::shared_ptr<Mesh>& lineMesh) {
  return cube.GetComponent<MeshFilter>()->sharedMesh() == lineMesh;
}

TEST_F(LinesTest, FullRowSweepsFromColumnZeroWithOneSound) {
  BuildBoard(9);
  PlantRow(3, 8);
  Figure& last = Offer({{0, 0}});
  Drop(last, 8, 3);
  // Read after Drop's two frames, so the times count from the end of the release frame.
  const double released = Time::realtimeSinceStartup;
  // -1 marks a column that has not changed yet. Only the first change is stored, and a column that
  // never changes fails the time check below.
  std::vector<double> changedAt(9, -1);
  std::optional<double> soundAt;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    for (int c = 0; c < 9; ++c)
      if (changedAt[static_cast<std::size_t>(c)] < 0 && ShowsFullLine(*CubeAt(board->firstFloor, c, 3), lineMesh))
        changedAt[static_cast<std::size_t>(c)] = Time::realtimeSinceStartup - released;
    if (!soundAt && Heard("FullLine") > 0) soundAt = Time::realtimeSinceStartup - released;
    // Eleven frames in, about 0.18 s after the release and well before the first change at 0.5 s.
    if (frame == 10) {
      EXPECT_FALSE(board->isSettled()) << "the sweep is under way";
    }
  }
  for (int c = 0; c < 9; ++c) {
    SCOPED_TRACE(c);
    // Column 0 is due at 0.5 s and column 8 at 0.5 + 0.6 = 1.1 s. The slack of one and a half
    // frames covers changes being seen only at frame ends.
    EXPECT_NEAR(changedAt[static_cast<std::size_t>(c)], 0.5 + 0.075 * c, 1.5 * kFrame);
    EXPECT_TRUE(CubeAt(board->firstFloor, c, 3)->isFullLine);
    EXPECT_EQ(CubeAt(board->firstFloor, c, 3)->GetComponent<MeshRenderer>()->sharedMaterial(), lineMaterial);
  }
  ASSERT_TRUE(soundAt);
  EXPECT_NEAR(*soundAt, 0.5, 1.5 * kFrame);
  EXPECT_EQ(Heard("FullLine"), 1);
  EXPECT_TRUE(board->isSettled());
}

TEST_F(LinesTest, LoseTestRunsAtOnceWithoutALineAndAfterTheFloorCheckWithOne) {
  BuildBoard(9);
  Figure& plain = Offer({{0, 0}});
  Drop(plain, 0, 0);
  EXPECT_EQ(board->loseTestsRun(), 1) << "no line: at once";
  PlantRow(5, 8);
  // Read after the planting, so that lose tests run by the planted cubes do not count.
  const int before = board->loseTestsRun();
  Figure& last = Offer({{0, 0}});
  Drop(last, 8, 5);
  // The two waits together place the lose test between 1.4 and 1.7 s after the release.
  Seconds(1.4);
  EXPECT_EQ(board->loseTestsRun(), before);
  Seconds(0.3);
  EXPECT_EQ(board->loseTestsRun(), before + 1) << "1 s after the floor check";
}

TEST_F(LinesTest, RowAndColumnTogetherChangeTheSharedCubeOnceAndSoundTwice) {
  BuildBoard(9);
  PlantRow(2, 8);
  // Column 8 is filled except at row 2, the same cell that row 2 lacks, so one cube at (8, 2)
  // completes both lines.
  for (int r = 0; r < 9; ++r)
    if (r != 2) Plant(8, r);
  Figure& last = Offer({{0, 0}});
  Drop(last, 8, 2);
  Seconds(1.5);
  EXPECT_EQ(Heard("FullLine"), 2);
  EXPECT_TRUE(CubeAt(board->firstFloor, 8, 2)->isFullLine);
}

TEST_F(LinesTest, CompletedFloorBecomesTheStoreyAndTheNextFloorTheCurrentOne) {
  BuildBoard(9);
  // 80 cubes: eight full rows, and row 8 without its last cell (8, 8).
  for (int r = 0; r < 9; ++r) PlantRow(r, r == 8 ? 8 : 9);
  Seconds(1.5);
  Plant(1, 1);  // a next-floor cube on a full-line cube
  board->CheckFloorInUp();
  const Vector3 camera = Camera::main->transform().position();
  const Vector3 slots = spawner->transform().position();
  Figure& last = Offer({{0, 0}});
  Drop(last, 8, 8);
  Seconds(0.45);
  EXPECT_EQ(board->floorCount(), 0);
  // Starts true, so the check after the loop also fails if no frame catches the floor counted with
  // its 81 cubes still in firstFloor.
  bool settledBeforeShift = true;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    if (board->floorCount() == 1 && board->firstFloor.size() == 81) settledBeforeShift = board->isSettled();
  }
  EXPECT_FALSE(settledBeforeShift) << "counted but not shifted is not settled";
  Seconds(2.5);
  EXPECT_EQ(board->floorCount(), 1);
  // The cube planted above (1, 1) is now the only one on the current floor, and the table of taken
  // cells must have followed it.
  ASSERT_EQ(board->firstFloor.size(), 1u);
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_EQ(board->deletedFloor.size(), 81u);
  EXPECT_EQ(Taken(), 1);
  EXPECT_EQ(board->takenTable()[1][1], 1);
  EXPECT_EQ(board->takenCells().size(), 1u);
  EXPECT_TRUE(board->firstFloor[0].cube->isPlant);
  EXPECT_FALSE(board->firstFloor[0].cube->isUp);
  EXPECT_TRUE(floorBox->activeSelf());
  EXPECT_FLOAT_EQ(floorBox->transform().localScale().x, 9.1f);
  // Camera and slots rise by the same storey, which keeps their places relative to the current
  // floor.
  EXPECT_NEAR(Camera::main->transform().position().y, camera.y + kHeight, 1e-4);
  EXPECT_NEAR(spawner->transform().position().y, slots.y + kHeight, 1e-4);
  EXPECT_EQ(Heard("BuildFloor"), 1);
  EXPECT_EQ(board->deletedFloor[0].objectCube->GetComponent<MeshRenderer>()->sharedMaterial(), floorMaterial);
  EXPECT_TRUE(board->isSettled());
}

// A floor is complete when every cell is taken, not when it holds as many cubes as cells: a cube counted twice
// (two cubes that once shared a cell) never completes a floor that still has a hole.
TEST_F(LinesTest, FloorWithAHoleIsNeverCompletedWhateverItsCubeCount) {
  BuildBoard(9);
  for (int r = 0; r < 9; ++r) PlantRow(r, r == 8 ? 7 : 9);  // (7, 8) and (8, 8) free
  Seconds(1.5);
  // 72 + 7 = 79 planted cubes, this repeated entry and the cube dropped below make 81 entries over
  // only 80 taken cells.
  board->firstFloor.push_back(board->firstFloor.front());
  Figure& last = Offer({{0, 0}});
  Drop(last, 7, 8);  // completes column 7: the floor check runs with 81 cubes and one free cell
  ASSERT_EQ(board->firstFloor.size(), 81u);
  Seconds(3);
  EXPECT_EQ(board->floorCount(), 0);
  EXPECT_EQ(board->takenTable()[8][8], 0);
  EXPECT_TRUE(board->deletedFloor.empty());
  EXPECT_EQ(Heard("BuildFloor"), 0);
  EXPECT_TRUE(board->isSettled());

  Figure& filler = Offer({{0, 0}});
  Drop(filler, 8, 8);
  Seconds(3);
  EXPECT_EQ(board->floorCount(), 1) << "the last cell completes it";
}

TEST_F(LinesTest, RebuiltFloorsCompleteAtOnceAndTestForALossOnlyAfterTheRebuild) {
  BuildBoard(9);
  const int coins = Coins();
  const Vector3 camera = Camera::main->transform().position();
  board->BeginRebuild();
  // No frame runs between these calls, so the floors cannot rely on anything timed.
  for (int i = 0; i < 3; ++i) AutoBuild::Instance->BuildFloor(true);
  EXPECT_EQ(board->floorCount(), 3) << "every floor completes within the call";
  EXPECT_EQ(board->loseTestsRun(), 0) << "no lose test on a half-rebuilt board";
  board->EndRebuild();
  EXPECT_EQ(board->loseTestsRun(), 1);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Heard("FullLine") + Heard("BuildFloor"), 0);
  EXPECT_NEAR(Camera::main->transform().position().y, camera.y + 3 * kHeight, 1e-4);
  // Three floors give the box a y scale of 1 + 2 * 1.5 = 4.
  EXPECT_NEAR(floorBox->transform().localScale().y, 1 + 2 * 1.5f, 1e-4);
  // Long enough for a delayed lose test to show up, had the rebuild left one pending.
  Seconds(2);
  EXPECT_EQ(board->loseTestsRun(), 1) << "the floor checks of the rebuild leave the test to its end";
  EXPECT_TRUE(board->firstFloor.empty());
  EXPECT_EQ(Taken(), 0);
}

TEST_F(LinesTest, SevenBySevenBoardCompletesAFloorFromItsCellCentres) {
  BuildBoard(7);
  board->BeginRebuild();
  AutoBuild::Instance->BuildFloor(false);
  board->EndRebuild();
  EXPECT_EQ(board->floorCount(), 1);
  EXPECT_EQ(board->deletedFloor.size(), 49u);
}

TEST_F(LinesTest, SevenBySevenLimits) {
  BuildBoard(7);
  struct Edge {
    int column, row;
    bool laid;
  };
  // Columns and rows run from 0 to 6, so 6 is the last to take a cube and 7 is already outside.
  for (const Edge& e : {Edge{6, 6, true}, Edge{0, 0, true}, Edge{7, 3, false}, Edge{3, 7, false}}) {
    SCOPED_TRACE(testing::Message() << e.column << "," << e.row);
    const int taken = Taken();
    Figure& figure = Offer({{0, 0}});
    Drop(figure, e.column, e.row);
    EXPECT_EQ(Taken(), taken + (e.laid ? 1 : 0));
  }
  // Column 6 spans x from 2.5 to 3.5 and row 6 spans z from -2 to -1, so a point near the outer
  // corner still belongs to the corner cell.
  EXPECT_EQ(board->CellOf(Vector3(3.4f, 0, -1.1f)), (IntPair{6, 6}));
  EXPECT_EQ(board->CellOf(Vector3(-3.4f, 0, -7.9f)), (IntPair{0, 0}));
}

TEST_F(LinesTest, OpenLevelBuildsTheLevelFloorsOnlyOutsideRatingGames) {
  BuildBoard(9);
  board->OpenLevel(2, 0);
  EXPECT_EQ(board->floorCount(), 2);
  EXPECT_TRUE(Debug::sink().Contains("OpenLevel"));
  EXPECT_FALSE(board->isRebuilding());
  board->isRatingGame = true;
  board->OpenLevel(2, 0);
  EXPECT_EQ(board->floorCount(), 2);
}

}  // namespace
}  // namespace sky

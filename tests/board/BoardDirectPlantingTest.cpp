/*
 * Lays cubes straight onto cells, without dropping a figure, and checks what the board records for
 * them. The first cube on a cell joins the current floor and a second on the same cell joins the
 * next one, so planting twice is how these tests build a stack. They call the board's checks for
 * helpers and covered cubes themselves before looking at the result.
 */
#include <gtest/gtest.h>

#include "tests/board/BoardFixture.h"

namespace sky {
namespace {

using DirectPlantingTest = testutil::BoardTest;

TEST_F(DirectPlantingTest, CubesGoOnTheCurrentFloorThenOnTopWithTheirCoins) {
  BuildBoard(9);
  const int coins = Coins();
  board->AutoPlant(Vector3(30, 3, 0), board->prefabLoad, nullptr, false);
  EXPECT_EQ(Taken(), 0) << "a point off the board lays nothing";
  Plant(2, 2);
  // The cube on the floor earns 2 coins here and the one on top of it 1, so the total goes to +2,
  // then +3.
  EXPECT_EQ(Coins(), coins + 2);
  Plant(2, 2);
  EXPECT_EQ(Coins(), coins + 3);
  ASSERT_EQ(board->firstFloor.size(), 1u);
  ASSERT_EQ(board->secondFloor.size(), 1u);
  EXPECT_FLOAT_EQ(board->secondFloor[0].objectCube->transform().position().y, 0.3f);
  EXPECT_EQ(board->secondFloor[0].cube->indexPos, (CellKey{2, 2}));
  // Two cubes share the cell, yet it counts once: the next floor's cube adds no entry.
  EXPECT_EQ(board->takenCells().size(), 1u);
  board->BeginRebuild();
  Plant(3, 3);
  board->EndRebuild();
  EXPECT_EQ(Coins(), coins + 3) << "no coins while rebuilding";
}

TEST_F(DirectPlantingTest, InvisibleCubeTakesTheCellAndCarriesNothing) {
  BuildBoard(9);
  const Vector3 centre = board->CellCentre(5, 5);
  board->AutoPlant(Vector3(centre.x, 3, centre.z), board->prefabLoad, nullptr, true);
  ASSERT_EQ(board->firstFloor.size(), 1u);
  EXPECT_TRUE(board->firstFloor[0].cube->isUp);
  EXPECT_FALSE(board->firstFloor[0].objectCube->activeSelf());
  EXPECT_EQ(board->takenTable()[5][5], 1);
}

TEST_F(DirectPlantingTest, RestoredCubeKeepsItsMaterialId) {
  BuildBoard(9);
  auto saved = std::make_shared<Material>("Saved");
  // Both passes aim at the same cell, so 0 lands on the current floor with id 5 and 1 on the next
  // floor with id 6.
  for (int floorCell : {0, 1}) {
    const Vector3 centre = board->CellCentre(4, 4);
    board->AutoPlant(Vector3(centre.x, 3, centre.z), board->prefabLoad, saved, false, 5 + floorCell);
  }
  ASSERT_EQ(board->firstFloor.size(), 1u);
  ASSERT_EQ(board->secondFloor.size(), 1u);
  EXPECT_EQ(board->firstFloor[0].cube->IdMaterial, 5);
  EXPECT_EQ(board->secondFloor[0].cube->IdMaterial, 6);
  EXPECT_EQ(board->firstFloor[0].cube->GetComponent<MeshRenderer>()->sharedMaterial(), saved);
}

// Null when no helper has that cell. The pointer is borrowed from the list, so do not use it after
// a check that may remove the helper.
GameObject* HelperAt(const std::vector<HelperCube>& helpers, int column, int row) {
  for (const HelperCube& h : helpers)
    if (h.pos == CellKey{static_cast<float>(column), static_cast<float>(row)}) return h.ObjectCube.get();
  return nullptr;
}

TEST_F(DirectPlantingTest, HelperRisesInFrontOfANextFloorCubeAndGoesWhenItsCellIsTaken) {
  BuildBoard(9);
  Plant(4, 2);
  Plant(4, 2);  // on the next floor
  board->CheckPlantSecondFloorObject();
  GameObject* helper = HelperAt(board->Helpers, 4, 2);
  ASSERT_NE(helper, nullptr);
  EXPECT_FLOAT_EQ(helper->transform().position().x, 0);
  // The helper is filed under the cube's cell, row 2, but stands one row in front: row 3 has its
  // centre at z = 3 - 8.5 = -5.5.
  EXPECT_FLOAT_EQ(helper->transform().position().z, -5.5f);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(helper->transform().position().y, -1.2f);
  board->CheckPlantSecondFloorObject();
  EXPECT_EQ(board->Helpers.size(), 1u) << "one helper per next-floor cube";

  Plant(4, 3);
  board->CheckPlantSecondFloorObject();
  EXPECT_TRUE(board->Helpers.empty());
}

TEST_F(DirectPlantingTest, HelpersWhoseCellsAreTakenTogetherAllGo) {
  BuildBoard(9);
  for (int c : {1, 2, 3}) {
    Plant(c, 5);
    Plant(c, 5);
  }
  board->CheckPlantSecondFloorObject();
  ASSERT_EQ(board->Helpers.size(), 3u);
  // All three front cells fill before a single check, so removing one helper must not make the
  // pass skip the next.
  for (int c : {1, 2, 3}) Plant(c, 6);
  board->CheckPlantSecondFloorObject();
  EXPECT_TRUE(board->Helpers.empty());
  Frames(1);
}

TEST_F(DirectPlantingTest, SevenBySevenBoardShowsNoHelper) {
  BuildBoard(7);
  Plant(3, 2);
  Plant(3, 2);
  board->CheckPlantSecondFloorObject();
  EXPECT_TRUE(board->Helpers.empty());
}

TEST_F(DirectPlantingTest, ContinueEmptiesTheNextFloorAndLeavesTheCurrentOne) {
  BuildBoard(9);
  PlantRow(0, 9);
  Seconds(1.5);
  Plant(2, 0);
  Plant(3, 0);
  // Marks the covered cubes as up; ContinueReward has to undo that when it clears the cubes above
  // them.
  board->CheckFloorInUp();
  ASSERT_TRUE(CubeAt(board->firstFloor, 2, 0)->isUp);
  board->ContinueReward();
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_FALSE(CubeAt(board->firstFloor, 2, 0)->isUp);
  EXPECT_EQ(board->takenCells().size(), 9u) << "the current floor's cells stay occupied";
  EXPECT_EQ(Taken(), 9);
  EXPECT_EQ(board->firstFloor.size(), 9u);
}

}  // namespace
}  // namespace sky

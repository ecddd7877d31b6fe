/*
 * Checks how a group of new figure kinds joins the spawner's pool and how a panel announces it.
 * OpenPanelNewFigure gets the number of a building: from LevelActivate on, it adds the kinds once
 * per scene and shows the panel, unless the store says that the group was acknowledged before.
 * Submit writes that acknowledgement. A group with isStart set is announced at scene start and
 * adds nothing.
 */
#include <gtest/gtest.h>

#include "board/NewFigureGroups.h"
#include "scenes/BoardConnections.h"
#include "tests/board/FigureSceneTest.h"

namespace sky::testutil {
namespace {

// A figure group of two kinds joining from building 3 on, with its announcement panel.
class NewFiguredTest : public FigureSceneTest {
 protected:
  void BuildWithGroup(bool isStart, int levelActivate = 3) {
    // The hook has to be set before Build, which runs it, so that the group has all its fields
    // when the scene starts. Until then `group` is null.
    beforeStart = [this, isStart, levelActivate] {
      GameObject* holder = NewObject("NewFigures");
      group = &holder->AddComponent<NewFigureGroups>();
      ConnectSounds(*group);  // as the level scene connects it
      group->idFigure = 4;
      group->LevelActivate = levelActivate;
      group->isStart = isStart;
      group->prefabFigure = {ShippedFigure("Line4H", 0.5f), ShippedFigure("Line4V", 0.5f)};
      group->PanelNewFigure = NewObject("PanelNewFigure");
      // Hidden from the start, so a panel found open later was opened by the group.
      group->PanelNewFigure->SetActive(false);
    };
    Build();
  }
  std::size_t PoolSize() const { return scene.spawner->figure.size(); }
  bool PanelShown() const { return group->PanelNewFigure->activeSelf(); }

  NewFigureGroups* group = nullptr;
};

TEST_F(NewFiguredTest, TheGroupJoinsOnceFromItsBuildingOnAndIsAnnounced) {
  BuildWithGroup(false);
  const std::size_t pool = PoolSize();
  group->OpenPanelNewFigure(2);
  EXPECT_EQ(PoolSize(), pool) << "below its building nothing changes";
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(group->added());

  group->OpenPanelNewFigure(3);
  ASSERT_EQ(PoolSize(), pool + 2);
  // The new kinds go to the end of the pool in the order of prefabFigure, so the old size is the
  // index of the first.
  EXPECT_EQ(scene.spawner->figure[pool].kind, "Line4H");
  EXPECT_EQ(scene.spawner->figure[pool + 1].kind, "Line4V");
  EXPECT_TRUE(PanelShown());

  // Closed by hand, so that a second announcement for building 5 would be noticed.
  group->PanelNewFigure->SetActive(false);
  group->OpenPanelNewFigure(5);
  EXPECT_EQ(PoolSize(), pool + 2) << "once per scene";
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewFiguredTest, AnAcknowledgedGroupStillJoinsButIsNotAnnouncedAgain) {
  // Stored before the scene exists, as an earlier session would have left it. The 4 is the
  // idFigure that BuildWithGroup gives the group.
  GameStore::SetBool(NewFigureGroups::StoredKey(4), true);
  BuildWithGroup(false);
  const std::size_t pool = PoolSize();
  group->OpenPanelNewFigure(3);
  EXPECT_EQ(PoolSize(), pool + 2);
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewFiguredTest, AGroupOfTheStartingPoolIsOnlyAnnouncedAtSceneStart) {
  BuildWithGroup(/*isStart=*/true, /*levelActivate=*/0);
  EXPECT_TRUE(group->added());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(PoolSize(), 3u) << "its kinds are in the scene's pool already";
}

TEST_F(NewFiguredTest, SubmitStoresTheAcknowledgementHidesThePanelAndTaps) {
  BuildWithGroup(false);
  group->OpenPanelNewFigure(3);
  group->Submit();
  EXPECT_TRUE(GameStore::HasKey("NewFigure4"));
  EXPECT_TRUE(GameStore::GetBool("NewFigure4"));
  EXPECT_FALSE(PanelShown());
  // The sound is counted after a frame has passed.
  Frames(1);
  EXPECT_EQ(Heard("Tap"), 1);
}

}  // namespace
}  // namespace sky::testutil

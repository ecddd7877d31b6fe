/*
 * Takes a figure through a drag, from the press on its slot to the release, and checks where it is
 * carried and what is left on the board. Most tests build a scene and then send presses, moves and
 * releases through Pointer, while the clamping of a position to its limits is tested alone with
 * plain numbers. InputController::SelectedFigured is static and holds the figure between press and
 * release, so it has to be empty again once a drag is over. GameController::IsDisableTap is static
 * as well and stops a press before it selects a figure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Screen.h"
#include "tests/board/FigureSceneTest.h"

namespace sky::testutil {
namespace {

TEST(DragLimits, KeepAFigureWithinTheBoardOfItsSize) {
  // The x limit holds to both sides and the z limit only on the far side, where it bounds the y of
  // the flat position. On the 7x7 board both come in by one: 3.7 becomes 2.7 and -1 becomes -2.
  // There is no near limit, so -20 passes unchanged.
  const Vector3 limits{3.7f, 0, -1};
  struct Case {
    Vector2 place;
    bool is7X7;
    Vector2 kept;
  };
  const Case cases[] = {
      {{-9, 5}, false, {-3.7f, -1}},   {{9, -20}, false, {3.7f, -20}},  {{1.25f, -4}, false, {1.25f, -4}},
      {{-9, 5}, true, {-2.7f, -2}},    {{9, -20}, true, {2.7f, -20}},   {{2.7f, -2}, true, {2.7f, -2}},
      {{-2.71f, -1.5f}, true, {-2.7f, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place.x << ", " << c.place.y << (c.is7X7 ? " on 7x7" : " on 9x9"));
    const Vector2 kept = InputController::ClampToDragLimits(c.place, limits, c.is7X7);
    EXPECT_FLOAT_EQ(kept.x, c.kept.x);
    EXPECT_FLOAT_EQ(kept.y, c.kept.y);
  }
}

// The pointer's real path: a press on a slot, moves, a release, each one frame.
class InputControllerTest : public FigureSceneTest {
 protected:
  Vector3 HeldPosition() const { return scene.OfferedIn(1)->transform().position(); }
};

TEST_F(InputControllerTest, APressAndReleaseInPlaceOverTakenCellsSendsTheFigureBackToItsSlotAtSlotScale) {
  Build();
  // With all 81 cells taken no figure can be laid, so the release has only one outcome left, the
  // way back to the slot.
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row) scene.Take(column, row);
  Figure* figure = scene.OfferedIn(1);
  const Vector3 start = figure->transform().position();
  Pointer(PointerEvent::Type::Press, SlotPoint(1));
  ASSERT_EQ(InputController::SelectedFigured.get(), figure);
  EXPECT_NE(figure->transform().position(), start) << "carried ahead of the pointer, over the board";
  // In the hand the figure has its full width and the height of a board block; in the slot it is
  // at half scale, which the check after the release expects back.
  EXPECT_EQ(figure->transform().localScale(), Vector3(1, scene.board->HeightBlock, 1));
  Pointer(PointerEvent::Type::Release, SlotPoint(1));
  EXPECT_FALSE(InputController::SelectedFigured);
  EXPECT_EQ(figure->transform().position(), start);
  EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f));
  EXPECT_EQ(scene.board->firstFloor.size(), 81u) << "nothing laid";
  EXPECT_TRUE(scene.board->secondFloor.empty());
}

TEST_F(InputControllerTest, AHeldFigureIsCarriedAboveTheFloorWithinItsLimitsAtThreeDecimals) {
  Build();
  scene.board->SetFloorCount(2);
  scene.board->HeightBlock = 1.5f;
  Figure* figure = scene.OfferedIn(1);
  Pointer(PointerEvent::Type::Press, SlotPoint(1));
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Vector3 farRight(w - 1, h - 1, 0);
  for (Vector3 screen : {farRight, Vector3(0, h - 1, 0), Vector3(w * 0.4f, h * 0.3f, 0)}) {
    SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y);
    Pointer(PointerEvent::Type::Move, screen);
    const Vector3 at = figure->transform().position();
    // Two floors of blocks 1.5 high plus a clearance of 2.5 put the figure at 5.5, wherever the
    // pointer is.
    EXPECT_FLOAT_EQ(at.y, 1.5f * 2 + 2.5f);
    EXPECT_LE(std::abs(at.x), figure->offset.x + 1e-6f);
    EXPECT_LE(at.z, figure->offset.z + 1e-6f);
    // A coordinate with three decimals becomes a whole number when multiplied by 1000, as 1.234
    // becomes 1234. The tolerance takes up the float error.
    for (float v : {at.x, at.z}) EXPECT_NEAR(v * 1000, std::nearbyint(v * 1000), 1e-2) << v;
    EXPECT_EQ(figure->transform().localScale(), Vector3(1, 1.5f, 1));
  }
  // The loop ended on a point away from the corner, so the pointer has to return there before the
  // exact limits can be checked.
  Pointer(PointerEvent::Type::Move, farRight);
  EXPECT_FLOAT_EQ(figure->transform().position().x, figure->offset.x) << "pushed to the right edge";
  EXPECT_FLOAT_EQ(figure->transform().position().z, figure->offset.z) << "and to the far edge";
}

TEST_F(InputControllerTest, WhileTheBoardTakesNoInputTheFigureFollowsWithoutMarkersAndGoesBack) {
  Build();
  scene.board->isDisableInput = true;
  Figure* figure = scene.OfferedIn(0);
  const Vector3 start = figure->transform().position();
  Pointer(PointerEvent::Type::Press, SlotPoint(0));
  // The middle cell is free, so missing markers can only come from the disabled input and not from
  // a taken cell.
  Pointer(PointerEvent::Type::Move, ScreenOf(scene.board->CellCentre(4, 4)));
  EXPECT_NE(figure->transform().position(), start) << "it follows the pointer";
  EXPECT_TRUE(scene.board->placementObject.empty());
  Pointer(PointerEvent::Type::Release, ScreenOf(scene.board->CellCentre(4, 4)));
  EXPECT_FALSE(InputController::SelectedFigured);
  EXPECT_EQ(figure->transform().position(), start);
  EXPECT_EQ(scene.Taken(), 0);
}

TEST_F(InputControllerTest, TheTapSwitchBlocksPressesAndTheSceneStartClearsIt) {
  // Set before the scene is built, as if left on by an earlier scene. The switch is static, so
  // without the reset at scene start it would block presses in the new one.
  GameController::IsDisableTap = true;
  Build();
  EXPECT_FALSE(GameController::IsDisableTap) << "cleared at scene start";
  // Building the scene has cleared the switch, so it is set again for the press below.
  GameController::IsDisableTap = true;
  Pointer(PointerEvent::Type::Press, SlotPoint(1));
  EXPECT_FALSE(InputController::SelectedFigured);
}

TEST_F(InputControllerTest, APressOnAnEmptySlotAfterADropHoldsNothing) {
  Build();
  Figure* figure = scene.OfferedIn(0);
  // These steps empty slot 0 without a pointer drag: the figure is brought to full scale, picked
  // up, planted and destroyed. The frame that follows lets the destruction take effect.
  figure->transform().SetLocalScale(Vector3(1));
  InputController::PickUp(*figure);
  scene.spawner->Plant(&figure->gameObject());
  Destroy(&figure->gameObject());
  Frames(1);
  ASSERT_EQ(scene.OfferedIn(0), nullptr);
  const Vector3 emptySlot = ScreenOf(scene.slots[0]->transform().position());
  Pointer(PointerEvent::Type::Press, emptySlot);
  EXPECT_FALSE(InputController::SelectedFigured);
  // Moving to free cells and releasing there would lay a figure if the press had picked one up, so
  // a count of 0 taken cells shows that it held nothing.
  Pointer(PointerEvent::Type::Move, ScreenOf(scene.board->CellCentre(4, 4)));
  Pointer(PointerEvent::Type::Release, ScreenOf(scene.board->CellCentre(4, 4)));
  EXPECT_EQ(scene.Taken(), 0);
}

}  // namespace
}  // namespace sky::testutil

/*
 * Checks scrolling by normalized position, by dragging and by the movement that goes on after a
 * release. Dragging tests with immediate results send pointer events straight to the event system.
 * Spring and glide need time to pass, so those tests queue input and step the engine at 60 frames
 * a second. Results are read from where the content's edges lie on the screen.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// A 400 x 400 viewport at (100, 100) over a 1000-unit tall list anchored at its top.
class ScrollRectTest : public UiTest {
 protected:
  // The list hangs from the viewport's upper-left corner, so it starts with its top at y = 500 and
  // its bottom at -500. Of its 1000 units 400 fit, which leaves 600 to scroll.
  ScrollRectTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    Image& view = MakeImage("Viewport", canvas, {100, 100}, {400, 400});
    view.gameObject().AddComponent<RectMask2D>();
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    GameObject* list = MakeRect("Content", &view.gameObject(), {0, 1}, {0, 0}, {400, 1000}, {0, 1});
    content = list->GetComponent<RectTransform>();
    scroll->content = content;
    scroll->viewport = view.gameObject().GetComponent<RectTransform>();
  }
  float contentTop() const { return content->screenRect().yMax(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0);
  }
  ScrollRect* scroll;
  RectTransform* content;
};

// At 0 the bottom edges meet at y = 100. At 0.5 the list is 300 short of that, with its bottom at
// -200, and at 1 the top edges meet at 500.
TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->screenRect().yMin(), 100, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->screenRect().yMin(), -200, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(contentTop(), 500, 1e-3f);
}

// Normalized positions do not depend on the screen size.
TEST_F(ScrollRectTest, NormalizedPositionHoldsAtHalfResolution) {
  Screen::SetResolution(540, 960);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_NEAR(content->anchoredPosition.y, 450, 1e-3f);  // canvas units: 0.75 of the 600 hidden
}

// Dragging up by 120 of the 600 hidden units lowers the position from 1 to 1 - 120 / 600 = 0.8.
TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
  Press({300, 300});
  Move({300, 420});
  EXPECT_NEAR(contentTop(), 620, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4f);
  Release({300, 420});
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, ClampedViewNeverGoesPastItsEnds) {
  scroll->movementType = ScrollMovementType::Clamped;
  Press({300, 300});
  Move({300, 100});  // pulling the top of the list down
  EXPECT_NEAR(contentTop(), 500, 1e-3f);
  // The pointer is now 1200 above the press, twice the hidden length, so the list stops at its
  // bottom end.
  Move({300, 1500});  // far beyond the bottom end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  Release({300, 1500});
}

// The movement type is left at its default, which has to be the elastic one. Following the pointer
// fully would put the top at 300; the stretch must end between that and the resting place at 500.
// The 60 frames give the spring one second.
TEST_F(ScrollRectTest, ElasticViewStretchesLessThanThePointerAndSpringsBack) {
  Input::QueuePointer(PointerEvent::Type::Press, {300, 300});
  Frames(1);
  Input::QueuePointer(PointerEvent::Type::Move, {300, 100});
  Frames(1);
  EXPECT_GT(contentTop(), 300);
  EXPECT_LT(contentTop(), 500);
  Input::QueuePointer(PointerEvent::Type::Release, {300, 100});
  Frames(60);
  EXPECT_NEAR(contentTop(), 500, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedFlingGlidesOnAndSlowsToAStop) {
  Input::QueuePointer(PointerEvent::Type::Press, {300, 200});
  Frames(1);
  // Twenty pixels a frame is 1200 a second, well above the 100 asked for after the release.
  for (int i = 1; i <= 5; ++i) {
    Input::QueuePointer(PointerEvent::Type::Move, {300, 200 + 20.f * i});
    Frames(1);
  }
  Input::QueuePointer(PointerEvent::Type::Release, {300, 300});
  Frames(1);
  const float atRelease = contentTop();
  EXPECT_GT(scroll->velocity().y, 100);
  Frames(10);
  const float gliding = contentTop();
  EXPECT_GT(gliding, atRelease);
  // Ten seconds are enough for the speed to reach exactly zero, not just a small value. The top
  // can rise to 1100 at most: 500 plus the 600 hidden units.
  Frames(600);
  EXPECT_EQ(scroll->velocity(), Vector2(0));
  EXPECT_GT(contentTop(), gliding);
  EXPECT_LE(contentTop(), 1100.001f);  // not past the bottom end
}

}  // namespace
}  // namespace sky

/*
 * Checks how anchors, pivot, position and size become a screen rectangle, and how a screen point
 * is turned back into local units. The layout is in canvas units, y runs upwards, and the canvas
 * scale converts to pixels. Tests build objects under a canvas, change the resolution or a
 * parent's scale, and read the rectangle again without a frame or layout call in between. Expected
 * values are worked out for 1080 x 1920, where one unit is one pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// Compares within a hundredth of a pixel, since scaled float results need not be exact.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expectedAtReference;  // screen pixels on 1080 x 1920
};

// At half the reference size every rectangle is exactly half: the canvas scale is 0.5.
TEST_F(UiTest, AnchorsAndPivotsGiveTheScreenRectAtBothResolutions) {
  // The anchors mark a box in the parent, the size is added to that box, and the pivot is the
  // point of the rectangle that the position moves. Upper-right corner: anchor (1080, 1920) plus
  // (-10, -10) puts the pivot at (1070, 1910), and taking off 200 x 100 gives (870, 1810).
  // Stretched: the size is 1080 - 20 by 1920 - 40, centred, which leaves margins of 10 and 20.
  const LayoutCase cases[] = {
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {870, 1810, 200, 100}},
      {"centre, pivot centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 300}, {390, 910, 300, 300}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = NewObject(c.what, &canvas->transform());
    auto& rt = o->AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    // Set again for each case, because the previous one left the screen at half size.
    Screen::SetResolution(1080, 1920);
    ExpectRectNear(rt.screenRect(), c.expectedAtReference);
    Screen::SetResolution(540, 960);
    const Rect e = c.expectedAtReference;
    ExpectRectNear(rt.screenRect(), {e.x / 2, e.y / 2, e.width / 2, e.height / 2});
  }
}

// Match 0 uses width / 1080, match 1 uses height / 1920. At 1440 x 1920 these are 4/3 and 1, and
// the blend at 0.5 is their geometric mean, 1.1547, not the average 1.1667.
TEST_F(UiTest, CanvasScaleMatchesWidthHeightOrTheirGeometricBlend) {
  struct Case {
    int width, height;
    float match, expected;
  } cases[] = {
      {1080, 1920, 0, 1}, {540, 960, 0, 0.5f},   {720, 1920, 0, 0.6667f},
      {720, 1920, 1, 1},  {1440, 1920, 0.5f, 1.1547f},  // sqrt(4/3)
  };
  Canvas& canvas = *MakeCanvas("Canvas")->GetComponent<Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetResolution(c.width, c.height);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-3f);
    // The canvas width in units times the scale must give back the screen width, whatever the
    // match.
    EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.width), 0.01f);
  }
}

// A child anchored at its parent's lower-right corner follows the parent, and a scale on the parent
// (a scale tween on a panel) scales the child about the parent's pivot.
TEST_F(UiTest, ChildrenFollowTheirParentAndItsTransformScale) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
  GameObject* child = MakeRect("Child", panel, {1, 0}, {0, 0}, {100, 100});
  auto& rt = *child->GetComponent<RectTransform>();
  // The panel covers x 340 to 740 and y 760 to 1160, so its lower-right corner is (740, 760), and
  // the child is centred there.
  ExpectRectNear(rt.screenRect(), {690, 710, 100, 100});

  // The panel shrinks about its centre (540, 960), which moves that corner to (640, 860). The
  // child halves too and stays centred on it: 640 - 25 and 860 - 25.
  panel->transform().SetLocalScale(Vector3(0.5f));
  ExpectRectNear(panel->GetComponent<RectTransform>()->screenRect(), {440, 860, 200, 200});
  ExpectRectNear(rt.screenRect(), {615, 835, 50, 50});

  Screen::SetResolution(540, 960);
  ExpectRectNear(rt.screenRect(), {307.5f, 417.5f, 25, 25});
}

TEST_F(UiTest, StretchedChildTakesItsSizeFromTheParent) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {100, 200}, {500, 300}, {0, 0});
  GameObject* fill = NewObject("Fill", &panel->transform());
  auto& rt = fill->AddComponent<RectTransform>();
  rt.StretchToParent();
  // Moving the right anchor to the middle after stretching leaves half the parent's width, 250,
  // and its full height. rect() is measured from the pivot, hence the negative corner, while
  // screenRect() starts at the panel's own corner.
  rt.anchorMax = Vector2(0.5f, 1);
  ExpectRectNear(rt.rect(), {-125, -150, 250, 300});
  ExpectRectNear(rt.screenRect(), {100, 200, 250, 300});
}

TEST_F(UiTest, ScreenPointsMapBackToLocalPoints) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100}, {200, 200}, {0, 0});
  // The panel's scale of 2 and the canvas scale of 0.5 cancel out. The local point is then just
  // the pixel distance from the pivot: 150 - 50 and 100 - 50.
  panel->transform().SetLocalScale(Vector3(2, 2, 1));
  Screen::SetResolution(540, 960);
  auto& rt = *panel->GetComponent<RectTransform>();
  const Vector2 local = rt.ScreenToLocalPoint({150, 100});  // pivot at (50, 50) px, 1 unit = 1 px
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, 50, 1e-3f);
  EXPECT_NEAR(rt.pixelsPerUnit(), 1, 1e-4f);
}

}  // namespace
}  // namespace sky

/*
 * Checks which graphics lie under a point, in which order, and which of them the draw list holds.
 * The tests build overlapping rectangles on canvases, query points chosen to fall inside some and
 * outside others, and compare the names found. Hits come from the top down and draw items from the
 * bottom up, so both views of the same scene have to agree on order and clipping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// Keeps the order of the hits, so the comparisons also check which graphic is on top.
std::vector<std::string> NamesAt(EventSystem& events, Vector2 p) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : events.RaycastAll(p)) names.push_back(hit.gameObject->name);
  return names;
}

using Names = std::vector<std::string>;

// Later siblings and children draw over earlier ones; a canvas of higher sort order is over all of a
// lower one, whatever the creation order.
TEST_F(UiTest, HitsComeTopmostFirstAcrossSiblingsChildrenAndCanvases) {
  // The upper canvas is made first on purpose, so creation order alone would put it at the bottom.
  GameObject* top = MakeCanvas("Top", 5);
  GameObject* bottom = MakeCanvas("Bottom", 0);
  Image& back = MakeImage("Back", bottom, {0, 0}, {500, 500});
  MakeImage("BackChild", &back.gameObject(), {0, 0}, {100, 100});
  MakeImage("Front", bottom, {50, 50}, {500, 500});
  MakeImage("Popup", top, {80, 80}, {40, 40});

  EXPECT_EQ(NamesAt(events(), {90, 90}), (Names{"Popup", "Front", "BackChild", "Back"}));
  // Front starts at 50 and Popup at 80, so this point misses both.
  EXPECT_EQ(NamesAt(events(), {20, 20}), (Names{"BackChild", "Back"}));
  EXPECT_EQ(NamesAt(events(), {700, 700}), Names{});

  // The next query must see the new order at once, without a frame in between.
  top->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(NamesAt(events(), {90, 90}), (Names{"Front", "BackChild", "Back", "Popup"}));
}

// The graphics share one rectangle, and each one above Base is ruled out for a different reason.
// One wrongly kept would therefore appear in the list before Base.
TEST_F(UiTest, HiddenDisabledAndNonTargetGraphicsAreNotHit) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image& base = MakeImage("Base", canvas, {0, 0}, {300, 300});
  Image& hiddenPanel = MakeImage("HiddenPanel", canvas, {0, 0}, {300, 300});
  // Active itself, but hidden along with its parent.
  MakeImage("OnHiddenPanel", &hiddenPanel.gameObject(), {0, 0}, {300, 300});
  hiddenPanel.gameObject().SetActive(false);
  Image& disabled = MakeImage("Disabled", canvas, {0, 0}, {300, 300});
  disabled.SetEnabled(false);
  MakeImage("Decoration", canvas, {0, 0}, {300, 300}).raycastTarget = false;
  GameObject* group = MakeRect("Group", canvas, {0, 0}, {0, 0}, {300, 300}, {0, 0});
  // The group's setting passes to the image below it, whose own raycast flag stays untouched.
  group->AddComponent<CanvasGroup>().blocksRaycasts = false;
  MakeImage("InPassThroughGroup", group, {0, 0}, {300, 300});

  EXPECT_EQ(NamesAt(events(), {150, 150}), Names{"Base"});
  EXPECT_TRUE(events().IsPointerOverUI({150, 150}));
  // With the last target gone, visible graphics alone do not count as UI under the pointer.
  base.raycastTarget = false;
  EXPECT_FALSE(events().IsPointerOverUI({150, 150}));

  MakeCanvas("Off")->SetActive(false);
  EXPECT_EQ(NamesAt(events(), {150, 150}), Names{});
}

// A list row scrolled outside its viewport is neither drawn nor hit; a row cut by the viewport's
// edge is hit only on its visible part.
TEST_F(UiTest, ScrollViewportClipsTheHitTestAndTheDrawList) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Behind", canvas, {0, 0}, {1080, 1920});
  Image& viewport = MakeImage("Viewport", canvas, {100, 100}, {400, 400});
  // The viewport's own image is not shown, yet it still takes hits and clips its children.
  viewport.gameObject().AddComponent<Mask>().showMaskGraphic = false;
  MakeImage("Inside", &viewport.gameObject(), {0, 0}, {400, 100});
  // The viewport spans 100 to 500 and this row 450 to 550, so 480 hits it and 520 does not.
  MakeImage("CutByEdge", &viewport.gameObject(), {0, 350}, {400, 100});  // 50 of its 100 visible
  MakeImage("Outside", &viewport.gameObject(), {0, 500}, {400, 100});

  EXPECT_EQ(NamesAt(events(), {200, 150}), (Names{"Inside", "Viewport", "Behind"}));
  EXPECT_EQ(NamesAt(events(), {200, 480}), (Names{"CutByEdge", "Viewport", "Behind"}));
  EXPECT_EQ(NamesAt(events(), {200, 520}), Names{"Behind"});  // CutByEdge's clipped half
  EXPECT_EQ(NamesAt(events(), {200, 650}), Names{"Behind"});  // where Outside would be

  Names drawn;
  for (const UiDrawItem& item : CollectUiDrawList(engine)) {
    drawn.push_back(item.graphic->gameObject().name);
    if (drawn.back() == "Viewport") {
      // It stays in the list as an item marked invisible.
      EXPECT_FALSE(item.visible);
    }
    if (drawn.back() == "CutByEdge") {
      EXPECT_TRUE(item.clipped);
      // The rectangle is position and size, the viewport's own area and not the row's visible
      // strip.
      EXPECT_EQ(item.clipRect, (Rect{100, 100, 400, 400}));
    }
  }
  // Drawn from back to front, the reverse of the hit order. Outside lies entirely beyond the
  // viewport and is left out.
  EXPECT_EQ(drawn, (Names{"Behind", "Viewport", "Inside", "CutByEdge"}));
}

TEST_F(UiTest, DrawColourCarriesTheGroupAlphaAndTheDisabledTint) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
  Button& button = MakeButton("Button", canvas, {0, 0}, {100, 100});
  button.GetComponent<Image>()->color = Color(1, 0, 0, 1);
  button.interactable = false;
  const std::vector<UiDrawItem> items = CollectUiDrawList(engine);
  ASSERT_EQ(items.size(), 1u);
  // The tint multiplies the image's colour: red 1 becomes the tint's 0.784, while green 0 stays 0.
  EXPECT_NEAR(items[0].color.r, 0.784f, 1e-3f);
  EXPECT_NEAR(items[0].color.g, 0, 1e-6f);
  // The image's alpha is 1, so 0.25 is the group's 0.5 times about one half from the disabled
  // tint.
  EXPECT_NEAR(items[0].color.a, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace sky

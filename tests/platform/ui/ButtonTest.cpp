/*
 * Checks when a press and release become a click on a button or toggle. Most tests send pointer
 * events to the UI directly, and one queues them as input and lets engine frames deliver them. The
 * tests count listener calls, and vary what comes between press and release, what lies over the
 * widget and whether it may be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// The button spans 100 to 300 across and 100 to 200 up, so the first point is its centre and the
// second lies well outside. The constructor's listener counts clicks for each test.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    canvas = MakeCanvas("Canvas");
    button = &MakeButton("Button", canvas, {100, 100}, {200, 100});
    button->onClick.AddListener([this] { ++clicks; });
  }
  GameObject* canvas;
  Button* button;
  int clicks = 0;
  const Vector2 over{200, 150};
  const Vector2 elsewhere{800, 800};
};

TEST_F(ButtonTest, PressAndReleaseOverItClicksOnceOnTheRelease) {
  Press(over);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->isPressed());
  // A small move that stays on the button must not cancel the click.
  Move(over + Vector2(5, 0));
  Release(over + Vector2(5, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  Release(over);  // a stray release without a press
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrPressedElsewhere) {
  Press(over);
  Move(elsewhere);
  Release(elsewhere);
  // The reverse case: a release over the button counts only if the press began there too.
  Press(elsewhere);
  Move(over);
  Release(over);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrInANonInteractableGroup) {
  button->interactable = false;
  Tap(over);
  EXPECT_EQ(clicks, 0);
  // A click made from code obeys the same flag as one from the pointer.
  button->Click();
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  // The group sits on the parent canvas and blocks the button although its own flag is true again.
  CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap(over);
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Tap(over);
  EXPECT_EQ(clicks, 1);
}

// A button hidden between press and release does not click.
TEST_F(ButtonTest, HidingTheButtonDuringThePressCancelsTheClick) {
  Press(over);
  // The release comes at the same point, so only the hiding can cancel the click.
  button->gameObject().SetActive(false);
  Release(over);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemoveAllListenersReplacesTheOnClickList) {
  int replaced = 0;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { ++replaced; });
  Tap(over);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(replaced, 1);
}

// The label over a button takes the hit, and the press goes up to the button.
TEST_F(ButtonTest, PressOnTheLabelReachesTheButton) {
  // As large as the button, so the press meets the label first.
  MakeRect("Label", &button->gameObject(), {0, 0}, {0, 0}, {200, 100}, {0, 0})->AddComponent<Text>().text = "Play";
  Tap(over);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TopmostWidgetTakesThePress) {
  // A later sibling over the whole canvas. It has no click handler, yet it stops the press from
  // reaching the button below.
  MakeImage("Cover", canvas, {0, 0}, {1080, 1920});
  Tap(over);
  EXPECT_EQ(clicks, 0);
}

// Through the real frame: the backend's queued press and release, one frame each.
TEST_F(ButtonTest, ClickArrivesThroughInputInTheFrameOfTheRelease) {
  Input::QueuePointer(PointerEvent::Type::Press, over);
  Input::QueuePointer(PointerEvent::Type::Release, over);
  // Both events are already queued, but this frame takes only the press; the release waits for the
  // next one, and the third frame finds nothing left.
  engine.Frame(1 / 60.0);
  EXPECT_EQ(clicks, 0);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(clicks, 1);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(clicks, 1);
}

// Dragging a list whose rows are buttons scrolls it and does not click the row pressed.
TEST_F(ButtonTest, DragThatScrollsAListCancelsTheRowClick) {
  Image& view = MakeImage("View", canvas, {0, 300}, {400, 400});
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  // Hung from the view's top edge at 700, the content reaches down to -300. The row starts 900
  // above that and spans 600 to 700, around the tap at 650.
  GameObject* content = MakeRect("Content", &view.gameObject(), {0, 1}, {0, 0}, {400, 1000}, {0, 1});
  scroll.content = content->GetComponent<RectTransform>();
  int rowClicks = 0;
  MakeButton("Row", content, {0, 900}, {400, 100}).onClick.AddListener([&] { ++rowClicks; });

  Tap({200, 650});
  EXPECT_EQ(rowClicks, 1);
  Press({200, 650});
  Move({200, 700});
  // The row has moved up with the content to 650 to 750, so the release is still over it and the
  // drag alone cancels the click.
  Release({200, 700});
  EXPECT_EQ(rowClicks, 1);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition.y, 50, 1e-3f);
}

TEST_F(UiTest, ToggleClickFlipsItAndItsCheckMarkFollows) {
  Image& box = MakeImage("Sound", MakeCanvas("Canvas"), {0, 0}, {100, 100});
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  Image& check = MakeImage("Checkmark", &box.gameObject(), {0, 0}, {100, 100});
  // The check mark covers the box, so the first tap lands on it and has to be passed up to the
  // toggle.
  toggle.graphic = &check;
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Tap({50, 50});
  // A toggle starts switched on, so the first tap turns it off.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  Tap({50, 50});
  EXPECT_TRUE(check.enabled());
  toggle.interactable = false;
  Tap({50, 50});
  // The third tap, on a toggle that is not interactable, adds no entry.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace sky

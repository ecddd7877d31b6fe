/*
 * Checks how a slider clamps and rounds its value, when it notifies, how it sizes its fill and how
 * it follows the pointer. Values set by code and by pointer end up in the same state, which the
 * tests read through value(), the fill's rectangle and the list of notified values. The expected
 * pointer values rest on the track's position and length in the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestScene.h"

namespace sky {
namespace {

using test::UiTest;

// A ruler-like slider: a 1000-unit track at x 40..1040, a fill that stretches along it.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    Image& background = MakeImage("Slider", canvas, {40, 100}, {1000, 50});
    slider = &background.gameObject().AddComponent<Slider>();
    GameObject* fillArea = NewObject("Fill Area", &background.transform());
    fillArea->AddComponent<RectTransform>().StretchToParent();
    GameObject* fill = NewObject("Fill", &fillArea->transform());
    fill->AddComponent<RectTransform>().StretchToParent();
    // The fill takes no raycasts, so a press on it is left to the background image that carries
    // the slider.
    fill->AddComponent<Image>().raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueStaysWithinTheRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {-3, 0}, {7, 1}, {inf, 1}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // Starting from 0.5 makes sure the result comes from this case and not from the one before.
    // NaN falls to the low end.
    slider->SetValue(0.5f);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected);
  }
  // The value is 0 after the last case, so the new range pulls it up to 10. Later 14.6 rounds to
  // 15, which is (15 - 10) / 10 = 0.5 of the range.
  slider->SetRange(10, 20);
  EXPECT_EQ(slider->value(), 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(14.6f);
  EXPECT_EQ(slider->value(), 15);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

// The comparison is made after clamping: 3 becomes 1 and notifies, 2 becomes 1 again and does not.
TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(3);
  slider->SetValue(2);  // still clamped to 1
  slider->SetValueWithoutNotify(0.1f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
}

// 0.3 of the 1000-unit track is 300, measured from its left edge at 40.
TEST_F(SliderTest, FillStretchesToTheValue) {
  slider->SetValue(0.3f);
  const Rect fill = slider->fillRect->screenRect();
  EXPECT_NEAR(fill.x, 40, 1e-3f);
  EXPECT_NEAR(fill.width, 300, 1e-3f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
  // (290 - 40) / 1000 = 0.25; the move to 790 gives 0.75 in the same way.
  Press({290, 125});  // a quarter along
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Move({790, 125});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Move({2000, 400});  // beyond the end, off the slider: still dragging, clamped
  EXPECT_EQ(slider->value(), 1);
  Release({2000, 400});
  Move({290, 125});
  EXPECT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Press({290, 125});
  Move({790, 125});
  Release({790, 125});
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace sky

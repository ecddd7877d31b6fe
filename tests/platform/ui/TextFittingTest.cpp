#include "platform/ui/TextFitting.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "tests/platform/text/GameFonts.h"

namespace sky {
namespace {

// Where a left-anchored label puts a Latin and an Arabic name: at the text's start by default (the right edge for
// Arabic), at the left edge for every script when the label is a column that must line up.
TEST(TextFitting, LeftAnchorIsTheTextsStartUnlessTheColumnKeepsTheLeftEdge) {
  struct Case {
    const char* name;
    bool startFollowsScript;
    bool atLeftEdge;
  };
  const Case cases[] = {
      {"Mirela", true, true},
      {"نور الهدى", true, false},
      {"Mirela", false, true},
      {"نور الهدى", false, true},
  };
  constexpr float kBoxWidth = 600;
  for (const Case& c : cases) {
    Text label;
    label.text = c.name;
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleLeft;
    label.startFollowsScript = c.startFollowsScript;
    const text::TextArrangement a = text::ArrangeText(
        label.text, text::testing::GameFonts().Get("Arabic"), TextLayoutParamsOf(label, kBoxWidth, 100, 1));
    ASSERT_LT(a.width, kBoxWidth / 2) << c.name;
    EXPECT_EQ(a.left < 1, c.atLeftEdge) << c.name << " startFollowsScript " << c.startFollowsScript << " left " << a.left;
  }
}

}  // namespace
}  // namespace sky

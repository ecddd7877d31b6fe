#include <gtest/gtest.h>

#include "platform/text/TextArrangement.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;
using testing::LineText;

struct VisualCase {
  const char* name;
  std::string text;
  std::u32string visual;  // drawn code points, left to right on screen
};

TEST(Bidi, ArabicRunsGoRightToLeftWhileNumbersAndLatinKeepTheirOrder) {
  // The sample word is seen, lam, alef, meem. Shaping gives initial seen FEB3, the lam-alef
  // ligature FEFC and isolated meem FEE1, so four letters become three glyphs, and reversal puts
  // FEE1 first.
  const VisualCase cases[] = {
      {"Arabic word, shaped and reversed", "سلام", {0xFEE1, 0xFEFC, 0xFEB3}},
      {"number inside Arabic stays left to right", "سلام 25",
       {U'2', U'5', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"decimal point and percent stay with the number", "سلام 3.5%",
       {U'3', U'.', U'5', U'%', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"Latin word inside Arabic stays left to right", "سلام Skyloft",
       {U'S', U'k', U'y', U'l', U'o', U'f', U't', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"Arabic inside a Latin paragraph", "Hi سلام!", {U'H', U'i', U' ', 0xFEE1, 0xFEFC, 0xFEB3, U'!'}},
      {"brackets in Arabic are mirrored", "(سلام)", {U'(', 0xFEE1, 0xFEFC, 0xFEB3, U')'}},
      {"vowel mark is drawn right after its letter", "سَلام", {0xFEE1, 0xFEFC, 0xFEB3, 0x064E}},
      {"Latin only is untouched", "Level 12 (new)", U"Level 12 (new)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextArrangement a = ArrangeText(c.text, GameFonts().Get("Arabic"), {});
    EXPECT_EQ(LineText(a, 0), c.visual);
  }
}

TEST(Bidi, GlyphsOfAnArabicLineAdvanceLeftToRightOnScreen) {
  const TextArrangement a = ArrangeText("مرحبا بكم 2024", GameFonts().Get("Arabic"), {});
  ASSERT_GT(a.glyphs.size(), 2u);
  for (std::size_t i = 1; i < a.glyphs.size(); ++i) EXPECT_GE(a.glyphs[i].x, a.glyphs[i - 1].x) << i;
  EXPECT_TRUE(a.glyphs.back().rightToLeft) << "the first logical letter ends up rightmost";
  EXPECT_FALSE(a.glyphs.front().rightToLeft) << "the number ends up leftmost";
}

}  // namespace
}  // namespace sky::text

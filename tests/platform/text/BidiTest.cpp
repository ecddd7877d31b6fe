/*
 * Arranges short strings with the game's Arabic font chain and compares what would be drawn with
 * hand-written expectations. ArrangeText takes text in reading order and returns glyphs in screen
 * order, so the first test reads code points back through LineText, the second follows pen
 * positions, and the third measures ink boxes. Expected Arabic appears as presentation forms,
 * because shaping has already replaced the letters by the time glyphs exist.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/TextArrangement.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;
using testing::LineText;

struct VisualCase {
  const char* name;
  std::string text;
  // Four letters of سلام give three entries: lam and alef join into 0xFEFC, and the word's first
  // letter, 0xFEB3, comes last.
  std::u32string visual;  // drawn code points, left to right on screen
};

TEST(Bidi, ArabicRunsGoRightToLeftWhileNumbersAndLatinKeepTheirOrder) {
  // Digits after an Arabic letter count as Arabic numbers under the Unicode bidi rules. A full
  // stop between two of them joins them, so 3.5 stays whole, but a hyphen or percent sign does not
  // and takes the right-to-left direction: 10-20 is drawn as 20-10.
  const VisualCase cases[] = {
      {"Arabic word, shaped and reversed", "سلام", {0xFEE1, 0xFEFC, 0xFEB3}},
      {"number inside Arabic stays left to right", "سلام 25",
       {U'2', U'5', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"decimal point stays inside the number, the percent after an Arabic number reads from the right", "سلام 3.5%",
       {U'%', U'3', U'.', U'5', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"a range after Arabic reads from the right", "سلام 10-20",
       {U'2', U'0', U'-', U'1', U'0', U' ', 0xFEE1, 0xFEFC, 0xFEB3}},
      {"a range in a Latin paragraph stays left to right", "Score 10-20", U"Score 10-20"},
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

TEST(Bidi, AVowelMarkIsDrawnOverTheLetterItBelongsTo) {
  struct Case {
    const char* text;
    char32_t mark;
  };
  const Case cases[] = {{"عُد", 0x064F}, {"حسنًا", 0x064B}, {"سَلام", 0x064E}};
  const float size = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutParams params;
    params.pixelSize = size;
    const TextArrangement a = ArrangeText(c.text, GameFonts().Get("Arabic"), params);
    const auto mark = std::find_if(a.glyphs.begin(), a.glyphs.end(), [&](const auto& g) { return g.codePoint == c.mark; });
    ASSERT_NE(mark, a.glyphs.end());
    // Without this, std::prev would step before the first glyph.
    ASSERT_NE(mark, a.glyphs.begin());
    const ArrangedGlyph& letter = *std::prev(mark);
    EXPECT_EQ(letter.source + 1, mark->source) << "the letter before the mark in the text";
    // Boxes are relative to the pen, so adding the glyph's x puts letter and mark in the same
    // screen coordinates. The scale must use the size the text was arranged at.
    const auto ink = [&](const ArrangedGlyph& g) {
      const GlyphBox box = g.ref.font->Box(g.ref.glyph, g.ref.font->ScaleForPixelSize(size));
      return std::pair{g.x + static_cast<float>(box.x0), g.x + static_cast<float>(box.x1)};
    };
    const auto [letterLeft, letterRight] = ink(letter);
    const auto [markLeft, markRight] = ink(*mark);
    EXPECT_NEAR((markLeft + markRight) / 2, (letterLeft + letterRight) / 2, 1.5f);
    EXPECT_GE(markLeft, letterLeft - 1) << "over the letter, not beside it";
    EXPECT_LE(markRight, letterRight + 1);
  }
}

}  // namespace
}  // namespace sky::text

/*
 * Lays out short texts in the game's fonts and checks line breaking, shrinking, alignment,
 * measured size, source positions and finally atlas quads. Most tests go through ArrangeText,
 * which needs only a font chain and parameters; LayoutText also takes a GlyphAtlas and yields
 * textured quads. Box widths are mostly measured from sample text with Width instead of being
 * written as numbers, so the expected breaks don't depend on exact font metrics.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;
using testing::LineText;

// The reference stays valid for the whole run, since the library behind GameFonts is a static.
const FontChain& Latin() { return GameFonts().Get("Latin"); }
const FontChain& Cjk() { return GameFonts().Get("CJK"); }

// No box is set, so this is the unwrapped width. Tests that build a box from it leave their own
// pixel size at the default, so the default of 32 here has to agree with that of TextLayoutParams.
float Width(const std::string& text, const FontChain& font = Latin(), float size = 32) {
  TextLayoutParams params;
  params.pixelSize = size;
  return ArrangeText(text, font, params).width;
}

// Right edge of a line: the pen after its last glyph.
struct LineExtent {
  // The extremes are inverted so that the first glyph replaces both. A line without glyphs keeps
  // left greater than right.
  float left = 1e9f, right = -1e9f;
};

LineExtent Extent(const TextArrangement& a, int line) {
  LineExtent e;
  for (const auto& g : a.glyphs) {
    if (g.line != line) continue;
    e.left = std::min(e.left, g.x);
    // The arrangement's own size is used, not the requested one, because best fit may have reduced
    // it.
    const float advance = g.ref.font->Advance(g.ref.glyph) * g.ref.font->ScaleForPixelSize(a.pixelSize);
    e.right = std::max(e.right, g.x + advance);
  }
  return e;
}

TEST(TextLayout, WrapsAtSpacesWithinTheBoxAndKeepsEveryWord) {
  const std::string text = "Build the tallest tower you can and reach the clouds above the city";
  TextLayoutParams params;
  // The slack of 4 keeps the measured words on the first line but is too little for another word.
  params.boxWidth = Width("Build the tallest") + 4;
  const TextArrangement a = ArrangeText(text, Latin(), params);
  ASSERT_GT(a.lineCount, 2);

  std::u32string joined;
  for (int line = 0; line < a.lineCount; ++line) {
    const std::u32string words = LineText(a, line);
    EXPECT_LE(Extent(a, line).right, params.boxWidth + 0.5f) << line;
    EXPECT_NE(words.front(), U' ') << "no line starts with the space it broke at";
    EXPECT_NE(words.back(), U' ') << "nor ends with it";
    if (line + 1 < a.lineCount) {
      const std::u32string next = LineText(a, line + 1);
      // When the next line is a single word, find returns npos and substr takes the whole line.
      const std::u32string withNextWord = words + U' ' + next.substr(0, next.find(U' '));
      EXPECT_GT(Width(EncodeUtf8(withNextWord)), params.boxWidth) << "greedy: the next word did not fit on line " << line;
    }
    // The space at each break isn't drawn, so one is put back between lines. Equality with the
    // source then proves that no word was lost, repeated or moved.
    joined += (line ? U" " : U"") + words;
  }
  EXPECT_EQ(joined, DecodeUtf8(text));
}

TEST(TextLayout, AWordIsNeverBrokenAcrossLines) {
  struct Case {
    const char* text;
    const char* firstWordFits;  // the box is as wide as this, narrower than the long word
  };
  const Case cases[] = {
      {"Mountaineering", "Mountain"},
      {"Überspringen", "Übersp"},
      {"Пропустить", "Пропус"},
      {"Würfeldesigns ansehen", "Würfel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutParams params;
    // The box is narrower than the first word, so there is no legal break that would make it fit.
    // Even so, a following word such as "ansehen" must not join the overflowing line.
    params.boxWidth = Width(c.firstWordFits);
    const TextArrangement a = ArrangeText(c.text, Latin(), params);
    const std::u32string text = DecodeUtf8(c.text);
    const std::u32string firstWord = text.substr(0, text.find(U' '));
    EXPECT_EQ(LineText(a, 0), firstWord) << "the long word stays whole on its line";
    EXPECT_FALSE(a.fits) << "and overflows the box rather than break";
  }
}

TEST(TextLayout, ALongWordShrinksToFitAndOnlyBelowTheFloorIsCutWithAnEllipsis) {
  TextLayoutParams params;
  // The box holds 8 of the word's 14 letters at full size. The size at which the whole word fits
  // lies between the two floors used here: 12 lets shrinking reach it, 31 does not.
  params.boxWidth = Width("Mountain");
  params.bestFit = true;
  params.minPixelSize = 12;
  const TextArrangement shrunk = ArrangeText("Mountaineering", Latin(), params);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_FALSE(shrunk.ellipsized);
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_EQ(LineText(shrunk, 0), U"Mountaineering");
  EXPECT_LT(shrunk.pixelSize, 32);

  // Best fit stays on from the first half, so the text first shrinks to the floor of 31 and is cut
  // only because that isn't enough.
  params.minPixelSize = 31;
  params.ellipsis = true;
  const TextArrangement cut = ArrangeText("Mountaineering", Latin(), params);
  EXPECT_TRUE(cut.fits);
  EXPECT_TRUE(cut.ellipsized);
  EXPECT_EQ(cut.pixelSize, 31);
  const std::u32string shown = LineText(cut, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), U'\u2026');
  // The last drawn character is the ellipsis, so one less than the shown length is compared with
  // the source.
  EXPECT_EQ(std::u32string(U"Mountaineering").substr(0, shown.size() - 1), shown.substr(0, shown.size() - 1)) << "the text's beginning";
  EXPECT_EQ(cut.lineCount, 1) << "an ellipsized word is still not broken onto a second line";
}

TEST(TextLayout, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  const std::string text = "欢迎来到天空之城。最高纪录由你创造";
  TextLayoutParams params;
  // Eight characters fit and the ninth is the 。, which may not start a line. The break therefore
  // moves back one place, leaving seven characters on the first line.
  params.boxWidth = Width("欢迎来到天空之城", Cjk()) + 1;  // the 。 would just overflow the first line
  const TextArrangement a = ArrangeText(text, Cjk(), params);
  ASSERT_GE(a.lineCount, 2);
  std::u32string joined;
  for (int line = 0; line < a.lineCount; ++line) {
    const std::u32string chars = LineText(a, line);
    EXPECT_NE(chars.front(), U'。') << line;
    EXPECT_LE(Extent(a, line).right, params.boxWidth + 0.5f) << line;
    // Nothing is put between the lines, as a break between Chinese characters drops no space.
    joined += chars;
  }
  EXPECT_EQ(joined, DecodeUtf8(text));
  EXPECT_EQ(LineText(a, 0), U"欢迎来到天空之") << "the last character moves down with the 。";
}

TEST(TextLayout, JapaneseBreaksBetweenCharactersButKeepsAKatakanaWordWhole) {
  const std::string text = "新しいキューブスキン";
  TextLayoutParams params;
  // Six characters fit, three of them from the katakana word. The word still moves down whole,
  // leaving those three places empty, and the count of exactly two lines shows it isn't split
  // later either.
  params.boxWidth = Width("新しいキュー", Cjk()) + 1;  // room for the word's first half, not for all of it
  const TextArrangement a = ArrangeText(text, Cjk(), params);
  ASSERT_EQ(a.lineCount, 2);
  EXPECT_EQ(LineText(a, 0), U"新しい");
  EXPECT_EQ(LineText(a, 1), U"キューブスキン");
}

TEST(TextLayout, ExplicitNewlinesStartLinesAtEvenSpacing) {
  // The carriage return leaves no glyph, and the empty line between the two newlines still counts
  // and takes up height.
  const TextArrangement a = ArrangeText("One\nTwo\r\n\nFour", Latin(), {});
  ASSERT_EQ(a.lineCount, 4);
  EXPECT_EQ(LineText(a, 0), U"One");
  EXPECT_EQ(LineText(a, 1), U"Two");
  EXPECT_EQ(LineText(a, 2), U"");
  EXPECT_EQ(LineText(a, 3), U"Four");
  const float first = a.glyphs.front().baseline;
  const float last = a.glyphs.back().baseline;
  // "One" fills glyphs 0 to 2, so glyph 3 is the T of "Two" and its baseline gives one line step.
  // "Four" is three steps below the first line, the blank one included.
  EXPECT_NEAR(last - first, 3 * (a.glyphs[3].baseline - first), 1.5f);

  TextLayoutParams spaced;
  spaced.lineSpacing = 2;
  const TextArrangement b = ArrangeText("One\nTwo", Latin(), spaced);
  // The distance is compared with the single step measured above, so a spacing of 2 has to double
  // it.
  EXPECT_NEAR(b.glyphs.back().baseline - b.glyphs.front().baseline, 2 * (a.glyphs[3].baseline - first), 1.5f);
}

TEST(TextLayout, AlignsLinesHorizontallyAndTheBlockVertically) {
  struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float expectedLeft;  // as a fraction of the free width
    float expectedTop;   // as a fraction of the free height
  };
  const AlignCase cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},       {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},   {HorizontalAlign::Natural, VerticalAlign::Bottom, 0, 1},
      {HorizontalAlign::Center, VerticalAlign::Top, 0.5f, 0},
  };
  for (const auto& c : cases) {
    // The trace number packs both enums: the tens are the horizontal value and the units the
    // vertical one.
    SCOPED_TRACE(static_cast<int>(c.horizontal) * 10 + static_cast<int>(c.vertical));
    TextLayoutParams params;
    params.boxWidth = 500;
    params.boxHeight = 300;
    params.horizontal = c.horizontal;
    params.vertical = c.vertical;
    const TextArrangement a = ArrangeText("Level 7", Latin(), params);
    // Free width is the box minus the text: a text 100 wide would start at 200 when centred and at
    // 400 when aligned right. Natural expects 0 because this text is Latin.
    EXPECT_NEAR(Extent(a, 0).left, c.expectedLeft * (500 - a.width), 1.0f);
    EXPECT_NEAR(a.top, c.expectedTop * (300 - a.height), 1.0f);
  }
}

TEST(TextLayout, NaturalAlignmentPutsArabicLinesAgainstTheRightEdge) {
  TextLayoutParams params;
  params.boxWidth = 600;
  const TextArrangement arabic = ArrangeText("مرحبا بكم", GameFonts().Get("Arabic"), params);
  EXPECT_NEAR(Extent(arabic, 0).right, 600, 1.0f);
  const TextArrangement latin = ArrangeText("Welcome", Latin(), params);
  EXPECT_NEAR(Extent(latin, 0).left, 0, 1.0f);
  // An explicit Left overrides the script's direction, so the same Arabic line moves to the
  // opposite edge.
  params.horizontal = HorizontalAlign::Left;
  EXPECT_NEAR(Extent(ArrangeText("مرحبا بكم", GameFonts().Get("Arabic"), params), 0).left, 0, 1.0f);
}

TEST(TextLayout, MeasuredSizeGrowsWithTheText) {
  const TextArrangement one = ArrangeText("Score", Latin(), {});
  const TextArrangement two = ArrangeText("Score\nScore", Latin(), {});
  EXPECT_GT(one.width, 0);
  // Width is that of the widest line, so repeating the same line leaves it unchanged while the
  // height nearly doubles or more.
  EXPECT_FLOAT_EQ(two.width, one.width);
  EXPECT_GT(two.height, 1.8f * one.height);
  // An empty text has no lines at all, unlike a blank line between newlines, which is counted.
  EXPECT_EQ(ArrangeText("", Latin(), {}).lineCount, 0);
}

// Carets and selections map glyphs back to characters, across newlines, dropped invisibles and ligatures.
TEST(TextLayout, GlyphsKnowTheCharacterTheyCameFrom) {
  // Sources count code points, not bytes: the zero-width space takes three bytes but one position,
  // so b is at 2. The newline at 3 has no glyph, and the alef at 6 is covered by the ligature.
  const TextArrangement a = ArrangeText("a\u200Bb\nسلام", GameFonts().Get("Arabic"), {});
  std::vector<std::size_t> sources;
  for (const auto& g : a.glyphs) sources.push_back(g.source);
  // a, b (the zero-width space at 1 has no glyph), then meem, lam-alef (from the lam), seen on screen left to right
  EXPECT_EQ(sources, (std::vector<std::size_t>{0, 2, 7, 5, 4}));
}

TEST(TextLayout, KerningTightensPairsThatHaveIt) {
  const float kerned = Width("AV");
  const float apart = Width("A") + Width("V");
  // The margin of half a pixel keeps a mere rounding difference from passing as kerning.
  EXPECT_LT(kerned, apart - 0.5f);
}

TEST(TextLayout, WithoutWrapALongLineOverflowsAndBestFitShrinksItIntoTheBox) {
  const std::string text = "The highest tower in the whole wide world";
  TextLayoutParams params;
  params.pixelSize = 48;
  params.boxWidth = 300;
  params.boxHeight = 60;
  params.wrap = false;
  const TextArrangement overflow = ArrangeText(text, Latin(), params);
  EXPECT_EQ(overflow.lineCount, 1);
  EXPECT_FALSE(overflow.fits);

  params.bestFit = true;
  const TextArrangement shrunk = ArrangeText(text, Latin(), params);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LE(shrunk.width, 300.5f);
  EXPECT_LT(shrunk.pixelSize, 48);
  // One size up with best fit off must overflow again. Without this check, a search that shrank
  // far too much would still pass the assertions above.
  params.pixelSize = shrunk.pixelSize + 1;
  params.bestFit = false;
  EXPECT_FALSE(ArrangeText(text, Latin(), params).fits) << "best fit picks the largest size that fits";
}

TEST(TextLayout, BestFitWithWrapShrinksUntilTheLinesFitTheHeightOrStopsAtTheMinimum) {
  TextLayoutParams params;
  params.pixelSize = 64;
  params.boxWidth = 300;
  params.boxHeight = 100;
  params.bestFit = true;
  params.minPixelSize = 12;
  // Size and line breaks depend on each other here: smaller glyphs are shorter and also let more
  // words onto a line, so both have to settle before the height fits.
  const TextArrangement a = ArrangeText("Reach the clouds and build a tower of cubes", Latin(), params);
  EXPECT_TRUE(a.fits);
  EXPECT_GT(a.lineCount, 1);
  EXPECT_LE(a.height, 100.5f);

  // With the floor raised to 40 and no ellipsis requested, the text is left overflowing and
  // reported as not fitting.
  params.minPixelSize = 40;
  const TextArrangement floor = ArrangeText("Reach the clouds and build a tower of cubes", Latin(), params);
  EXPECT_EQ(floor.pixelSize, 40);
  EXPECT_FALSE(floor.fits);
}

TEST(TextLayout, QuadsSampleTheAtlasAndSitOnTheirGlyphs) {
  // A single raster size of 32 on a page of 512 makes the arithmetic below checkable: a texture
  // coordinate times 512 is a position in texels.
  GlyphAtlas atlas({32}, 512);
  TextLayoutParams params;
  params.boxWidth = 400;
  params.boxHeight = 100;
  params.horizontal = HorizontalAlign::Center;
  params.vertical = VerticalAlign::Middle;
  const TextLayout layout = LayoutText("Sky Небо 天空", Latin(), atlas, params);
  // Three Latin, four Cyrillic and two Chinese characters make nine. The Latin chain has to supply
  // glyphs for all three scripts.
  ASSERT_EQ(layout.quads.size(), 9u) << "one quad per visible character, none for spaces";
  for (const GlyphQuad& q : layout.quads) {
    EXPECT_EQ(q.page, 0);
    EXPECT_TRUE(q.u0 >= 0 && q.u1 <= 1 && q.u0 < q.u1 && q.v0 >= 0 && q.v1 <= 1 && q.v0 < q.v1);
    EXPECT_FLOAT_EQ(q.x1 - q.x0, (q.u1 - q.u0) * 512) << "drawn at the raster size: one texel per pixel";
    // Quads may reach up to 2 pixels beyond the measured block, as that is built from advances and
    // line heights, not from ink.
    EXPECT_TRUE(q.x0 >= layout.left - 2 && q.x1 <= layout.left + layout.width + 2);
    EXPECT_TRUE(q.y0 >= layout.top - 2 && q.y1 <= layout.top + layout.height + 2);
  }
  for (std::size_t i = 1; i < layout.quads.size(); ++i) EXPECT_GT(layout.quads[i].x0, layout.quads[i - 1].x0);

  // The version is taken after the first layout has filled the atlas, so any change would mean
  // that a glyph was added again.
  const std::uint64_t version = atlas.version();
  LayoutText("Sky Небо 天空", Latin(), atlas, params);
  EXPECT_EQ(atlas.version(), version) << "laying out known glyphs adds nothing";
  params.pixelSize = 20;
  const TextLayout small = LayoutText("Sky", Latin(), atlas, params);
  // The only raster is 32, so text at 20 draws it at 20/32, or 0.625: a quad covering 16 texels
  // comes out 10 pixels wide.
  EXPECT_NEAR(small.quads[0].x1 - small.quads[0].x0, (small.quads[0].u1 - small.quads[0].u0) * 512 * 20 / 32, 0.01f)
      << "sizes between rasters draw a larger raster scaled down";
}

}  // namespace
}  // namespace sky::text

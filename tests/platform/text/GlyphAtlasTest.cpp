/*
 * Checks the glyph cache behind text drawing: the first request for a font, glyph and raster size
 * draws it into a page, and later requests return the stored entry. The constructor takes the
 * raster sizes, the page side in pixels and, optionally, a page limit. Version counters and dirty
 * rectangles tell a renderer what to upload again, so the tests read them before and after a
 * request. Glyph bitmaps come from real fonts, hence the checks compare relations and not fixed
 * pixel data.
 */
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;

// Returns the first face itself, so no fallback takes place in these tests. The reference stays
// valid because GameFonts() keeps its library until the program ends.
const Font& Latin() { return *GameFonts().Get("Latin").primary(); }
const Font& Cjk() { return *GameFonts().Get("CJK").primary(); }

// Copies the glyph's coverage bytes row by row. The rectangle excludes x1 and y1, and a row of the
// page is page.size bytes long. Needs an entry with a page: -1 would become a huge index in the
// cast.
std::vector<std::uint8_t> Pixels(const GlyphAtlas& atlas, const AtlasGlyph& g) {
  const AtlasPage& page = atlas.page(static_cast<std::size_t>(g.page));
  std::vector<std::uint8_t> out;
  for (int y = g.rect.y0; y < g.rect.y1; ++y)
    for (int x = g.rect.x0; x < g.rect.x1; ++x) out.push_back(page.pixels[static_cast<std::size_t>(y * page.size + x)]);
  return out;
}

TEST(GlyphAtlas, RasterSizeIsTheSmallestListedSizeThatIsLargeEnough) {
  // The sizes are given out of order, so the atlas may not rely on the caller's sorting. A request
  // for 16.5 passes over 16 and gets 24, and 200 is above them all and gets the largest, 32.
  const GlyphAtlas atlas({32, 16, 24});
  const std::pair<float, int> cases[] = {{8, 16}, {16, 16}, {16.5f, 24}, {31.999f, 32}, {32, 32}, {200, 32}};
  for (const auto& [pixelSize, expected] : cases) EXPECT_EQ(atlas.RasterSizeFor(pixelSize), expected) << pixelSize;
}

TEST(GlyphAtlas, NewGlyphIsRasterisedIntoItsRectAndMarksThePageChanged) {
  GlyphAtlas atlas({32}, 256);
  const std::uint64_t before = atlas.version();
  const AtlasGlyph& a = atlas.Glyph(Latin(), Latin().GlyphIndex(U'A'), 32);
  ASSERT_EQ(a.page, 0);
  EXPECT_GT(atlas.version(), before);
  EXPECT_EQ(a.rasterSize, 32);
  EXPECT_LT(a.offsetY, 0) << "a capital's top is above the baseline";

  std::uint8_t darkest = 255, brightest = 0;
  for (std::uint8_t p : Pixels(atlas, a)) {
    darkest = std::min(darkest, p);
    brightest = std::max(brightest, p);
  }
  EXPECT_EQ(brightest, 255) << "solid strokes at full coverage";
  EXPECT_EQ(darkest, 0) << "and empty space inside the A's box";

  const AtlasPage& page = atlas.page(0);
  // Texture coordinates are pixel edges divided by the page side: an x0 of 64 on this 256-pixel
  // page would give 0.25.
  EXPECT_FLOAT_EQ(a.u0, static_cast<float>(a.rect.x0) / static_cast<float>(page.size));
  EXPECT_FLOAT_EQ(a.v1, static_cast<float>(a.rect.y1) / static_cast<float>(page.size));
  // Taking the rectangle also resets it. It may be larger than the glyph but must cover it, or a
  // partial upload would miss some of its pixels.
  const PixelRect dirty = atlas.TakeDirtyRect(0);
  EXPECT_TRUE(dirty.x0 <= a.rect.x0 && dirty.y0 <= a.rect.y0 && dirty.x1 >= a.rect.x1 && dirty.y1 >= a.rect.y1);
  EXPECT_TRUE(atlas.TakeDirtyRect(0).empty()) << "taken once";

  const std::uint64_t after = atlas.version();
  const AtlasGlyph& again = atlas.Glyph(Latin(), Latin().GlyphIndex(U'A'), 32);
  // The same address shows that the entry was found again and not rebuilt.
  EXPECT_EQ(&again, &a);
  EXPECT_EQ(atlas.version(), after) << "a glyph already there changes nothing";
}

TEST(GlyphAtlas, SameGlyphAtTwoSizesIsTwoEntries) {
  GlyphAtlas atlas({16, 48}, 256);
  const int glyph = Latin().GlyphIndex(U'W');
  const AtlasGlyph small = atlas.Glyph(Latin(), glyph, 16);
  const AtlasGlyph large = atlas.Glyph(Latin(), glyph, 48);
  EXPECT_EQ(atlas.glyphCount(), 2u);
  // 48 is three times 16; asking for more than double leaves room for rounding to whole pixels.
  EXPECT_GT(large.rect.width(), 2 * small.rect.width());
}

TEST(GlyphAtlas, SpaceHasNothingToDrawAndLeavesTheAtlasAlone) {
  GlyphAtlas atlas({32}, 256);
  const AtlasGlyph& space = atlas.Glyph(Latin(), Latin().GlyphIndex(U' '), 32);
  // Page -1 marks an entry without pixels, so callers must check it before they read the rectangle
  // or a page.
  EXPECT_EQ(space.page, -1);
  EXPECT_EQ(atlas.pageCount(), 0u);
}

// Glyphs added later (a new Chinese character mid-game) open new pages; earlier glyphs keep place and pixels.
TEST(GlyphAtlas, GrowingKeepsEarlierGlyphsWhereTheyWere) {
  GlyphAtlas atlas({32}, 128, 64);
  const Font& cjk = Cjk();
  struct Kept {
    int glyph;
    AtlasGlyph entry;
    std::vector<std::uint8_t> pixels;
  };
  std::vector<Kept> kept;
  // Has 33 characters and no repeats, because each one has to raise the version. A 128-pixel page
  // has room for only sixteen 32-pixel squares, which forces further pages.
  const std::u32string text = U"天空之城欢迎来到最高纪录关卡完成你好世界水火木金土日月星山川风雨雪";
  for (char32_t c : text) {
    const int glyph = cjk.GlyphIndex(c);
    const std::uint64_t before = atlas.version();
    const AtlasGlyph& entry = atlas.Glyph(cjk, glyph, 32);
    ASSERT_GE(entry.page, 0);
    EXPECT_GT(atlas.version(), before);
    // Keeps copies of the entry and its pixels, since a reference into the atlas would show the
    // later state and could not reveal a change.
    kept.push_back({glyph, entry, Pixels(atlas, entry)});
  }
  EXPECT_GT(atlas.pageCount(), 1u) << "the test must make the atlas grow";
  for (const Kept& k : kept) {
    const AtlasGlyph& now = atlas.Glyph(cjk, k.glyph, 32);
    EXPECT_EQ(now.page, k.entry.page);
    EXPECT_EQ(now.rect.x0, k.entry.rect.x0);
    EXPECT_EQ(now.rect.y0, k.entry.rect.y0);
    EXPECT_EQ(now.u0, k.entry.u0);
    EXPECT_EQ(now.v1, k.entry.v1);
    EXPECT_EQ(Pixels(atlas, now), k.pixels);
  }
}

TEST(GlyphAtlas, FullAtlasWarnsOnceAndSkipsFurtherGlyphs) {
  Debug::sink().Clear();
  // One page of 128 pixels holds about four squares of 64, far fewer than the twenty characters
  // requested.
  GlyphAtlas atlas({64}, 128, 1);
  int skipped = 0;
  for (char32_t c : std::u32string(U"天空之城欢迎来到最高纪录关卡完成你好世界"))
    if (atlas.Glyph(Cjk(), Cjk().GlyphIndex(c), 64).page < 0) ++skipped;
  EXPECT_GT(skipped, 0);
  EXPECT_EQ(atlas.pageCount(), 1u);
  int warnings = 0;
  // Compares the whole text, so other messages, such as those from loading the fonts, do not
  // count.
  for (const auto& e : Debug::sink().entries()) warnings += e.text == "Glyph atlas is full; further new glyphs are not drawn";
  EXPECT_EQ(warnings, 1);
}

TEST(GlyphAtlas, ClearDropsEverythingAndBumpsTheVersion) {
  GlyphAtlas atlas({32}, 256);
  atlas.Glyph(Latin(), Latin().GlyphIndex(U'A'), 32);
  const std::uint64_t before = atlas.version();
  const std::uint64_t pageBefore = atlas.page(0).version;
  atlas.Clear();
  EXPECT_GT(atlas.version(), before);
  EXPECT_EQ(atlas.pageCount(), 0u);
  EXPECT_EQ(atlas.glyphCount(), 0u);
  // Repeats the very steps that filled page 0 before. A page counter that started over after Clear
  // would end on the same number.
  atlas.Glyph(Latin(), Latin().GlyphIndex(U'A'), 32);
  EXPECT_NE(atlas.page(0).version, pageBefore) << "a renderer holding the old page 0 must see a change";
}

}  // namespace
}  // namespace sky::text

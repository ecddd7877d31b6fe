/*
 * Feeds inline JSON to ReadFontList and checks both halves of its result, the value that was read
 * and the list of problems. A problem names the file and the member at fault, while the usable
 * members stay in the value. No font file is opened, so the paths can be made up.
 */
#include "platform/text/FontList.h"

#include <gtest/gtest.h>

namespace sky::text {
namespace {

TEST(FontList, ReadsTheFontsInFileOrderWithTheirFiles) {
  const auto list = ReadFontList(R"({"defaultFont": "Latin", "rasterSizes": [16, 32],
      "fonts": {"Latin": ["a.ttf", "b.ttf"], "Arabic": ["c.ttf"]}})");
  EXPECT_TRUE(list.clean());
  EXPECT_EQ(list.value.defaultFont, "Latin");
  EXPECT_EQ(list.value.rasterSizes, (std::vector<int>{16, 32}));
  using Fonts = decltype(list.value.fonts);
  // Latin comes before Arabic here, the reverse of alphabetical order, so a sorted map would not
  // pass.
  EXPECT_EQ(list.value.fonts, (Fonts{{"Latin", {"a.ttf", "b.ttf"}}, {"Arabic", {"c.ttf"}}}));
}

TEST(FontList, ABadMemberIsNamedAndTheRestIsKept) {
  struct Case {
    const char* name;
    const char* json;
    const char* entry;
    std::size_t fontsKept;
  };
  // A font is kept or dropped whole: in ["b.ttf", 3] the good path goes too, leaving only Latin.
  // The entry is empty when the fault lies in the document and not in one member.
  const Case cases[] = {
      {"a font that is one path", R"({"fonts": {"Latin": ["a.ttf"], "CJK": "b.ttf"}})", "\"CJK\"", 1},
      {"a font with an empty list", R"({"fonts": {"Latin": ["a.ttf"], "CJK": []}})", "\"CJK\"", 1},
      {"a font with a path that is not text", R"({"fonts": {"Latin": ["a.ttf"], "CJK": ["b.ttf", 3]}})", "\"CJK\"", 1},
      {"an unlisted default font", R"({"defaultFont": "Latim", "fonts": {"Latin": ["a.ttf"]}})", "\"defaultFont\"", 1},
      {"a default font that is not a name", R"({"defaultFont": 1, "fonts": {"Latin": ["a.ttf"]}})", "\"defaultFont\"", 1},
      {"a bad raster size", R"({"rasterSizes": [16, 0], "fonts": {"Latin": ["a.ttf"]}})", "\"rasterSizes\"", 1},
      {"no fonts object", R"({"defaultFont": "Latin"})", "", 0},
      {"not JSON", R"({"fonts": )", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = ReadFontList(c.json, "content/fonts.json");
    // Exactly one problem per fault: a list without fonts is not reported a second time for a
    // default font that is not listed. It must stop here on failure, since problems[0] is read
    // next.
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0].file, "content/fonts.json");
    EXPECT_EQ(list.problems[0].entry, c.entry);
    EXPECT_EQ(list.value.fonts.size(), c.fontsKept);
  }
}

TEST(FontList, UsableRasterSizesAreKeptBesideABadOne) {
  // Unlike a font's paths, raster sizes are judged one by one: 16 and 32 survive "big".
  const auto list = ReadFontList(R"({"rasterSizes": [16, "big", 32], "fonts": {"Latin": ["a.ttf"]}})");
  EXPECT_EQ(list.problems.size(), 1u);
  EXPECT_EQ(list.value.rasterSizes, (std::vector<int>{16, 32}));
}

}  // namespace
}  // namespace sky::text

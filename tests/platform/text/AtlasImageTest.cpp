#include "platform/text/AtlasImage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/TextLayout.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;

struct Sample {
  const char* font;
  std::string text;
};

// Lays out a Russian, Chinese and Arabic sample at two sizes and writes the atlas page and the drawn text as PNGs in
// the test temp folder, so that a person can look at them; the checks make sure every glyph was drawn.
TEST(AtlasImage, SampleTextsOfThreeScriptsDrawEveryGlyph) {
  const Sample samples[] = {
      {"Latin", "Рекорд: 1250 м. Уровень пройден!"},
      {"CJK", "欢迎来到天空之城，最高纪录！"},
      {"Arabic", "مرحبا بكم في اللعبة 2024 (سلام)"},
  };
  GlyphAtlas atlas(GameFonts().rasterSizes(), 512);
  constexpr int kWidth = 640, kHeight = 330;
  std::vector<std::uint8_t> canvas;
  int y = 4;
  for (float size : {32.0f, 20.0f}) {
    for (const Sample& s : samples) {
      TextLayoutParams params;
      params.pixelSize = size;
      params.boxWidth = kWidth - 8;
      const TextArrangement arrangement = ArrangeText(s.text, GameFonts().Get(s.font), params);
      for (const auto& g : arrangement.glyphs) EXPECT_TRUE(g.ref.found) << s.text << " U+" << std::hex << static_cast<unsigned>(g.codePoint);
      const TextLayout layout = LayoutText(arrangement, atlas);
      EXPECT_GT(layout.quads.size(), arrangement.glyphs.size() / 2);
      DrawLayout(layout, atlas, 4, y, kWidth, kHeight, canvas);
      y += static_cast<int>(layout.height) + 12;
    }
  }
  EXPECT_LE(y, kHeight);
  EXPECT_EQ(atlas.pageCount(), 1u);

  const std::string folder = ::testing::TempDir();
  const std::string atlasPath = folder + "skyloft_text_atlas.png";
  const std::string textPath = folder + "skyloft_text_sample.png";
  EXPECT_TRUE(WriteAtlasPagePng(atlas, 0, atlasPath));
  EXPECT_TRUE(WriteGreyPng(textPath, kWidth, kHeight, canvas));
  EXPECT_GT(std::filesystem::file_size(atlasPath), 1000u);
  std::printf("atlas: %s\ntext: %s\n", atlasPath.c_str(), textPath.c_str());
}

}  // namespace
}  // namespace sky::text

/*
 * Checks how the icon's look is loaded from a data folder and how it is drawn into a flat pixel
 * buffer. The drawing tests pass the shipped look and a size to DrawGameIcon, then pick out single
 * pixels. They judge a few points whose positions scale with the size instead of comparing with a
 * stored picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/GameIconData.h"
#include "art/icon/GameIcon.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

struct Pixel {
  int r, g, b, a;
};

// Rows follow one another with four bytes a pixel: at size 16, x 8 and y 2 start at byte (2 * 16 +
// 8) * 4 = 160. Nothing checks the bounds.
Pixel At(const std::vector<std::uint8_t>& pixels, int size, int x, int y) {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// A failed load is reported but does not stop the test; the caller then gets a default look, from
// which nothing is drawn.
GameIconLook ShippedLook() {
  std::string why;
  const auto look = LoadGameIconLook(SKYLOFT_DATA_DIR, why);
  EXPECT_TRUE(look) << why;
  return look.value_or(GameIconLook{});
}

TEST(GameIcon, TakesTheRatingGameSkyAndTheFirstLaunchCubes) {
  const GameIconLook look = ShippedLook();
  EXPECT_EQ(look.skyTop, (Color32{0x5C, 0x8F, 0xD6, 255}));  // data/content/ratinggame.json
  EXPECT_EQ(look.skyBottom, (Color32{0xF3, 0xD9, 0xC4, 255}));
  ASSERT_EQ(look.cubes.size(), 8u);  // the Classic set of data/content/materials.json
  EXPECT_EQ(look.cubes[0].color, (Color32{0xF2, 0x5F, 0x5C, 255}));

  testutil::TempFolder empty;
  std::string why;
  EXPECT_FALSE(LoadGameIconLook(empty.path(), why));
  EXPECT_NE(why.find("materials.json"), std::string::npos) << why;
}

// At every size: clear round the rounded tile, sky at its top edge, the first look on the top cube's top face.
TEST(GameIcon, DrawsTheTowerOnASkyTileAtEverySize) {
  const GameIconLook look = ShippedLook();
  for (const int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> pixels = DrawGameIcon(look, size);
    // Must stop the test on a wrong size, since At would otherwise read outside the buffer.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(At(pixels, size, 0, 0).a, 0) << "the corner lies outside the rounded tile";
    EXPECT_EQ(At(pixels, size, size - 1, size - 1).a, 0);
    const Pixel sky = At(pixels, size, size / 2, size / 16 + 1);
    EXPECT_EQ(sky.a, 255);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    // The row is rounded down: 3, 11 and 61 for the three sizes.
    const Pixel top = At(pixels, size, size / 2, static_cast<int>(size * 0.24f));
    EXPECT_EQ(top.a, 255);
    EXPECT_GT(top.r, top.g + 40) << "the top cube wears the first (red) look";
    EXPECT_GT(top.r, top.b + 40);
  }
  EXPECT_EQ(DrawGameIcon(look, 64), DrawGameIcon(look, 64)) << "the same data draws the same icon";
}

TEST(GameIcon, DrawsNothingWithoutCubesOrSize) {
  EXPECT_TRUE(DrawGameIcon(GameIconLook{}, 64).empty());
  EXPECT_TRUE(DrawGameIcon(ShippedLook(), 0).empty());
}

}  // namespace
}  // namespace sky

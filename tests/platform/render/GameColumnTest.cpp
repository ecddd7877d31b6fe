#include "platform/render/GameColumn.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(GameColumn, AWindowWiderThanNineBySixteenShowsTheGameInACentredColumn) {
  struct Case {
    int width, height;
    PixelRect column;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},         // the game's own shape
      {390, 844, {0, 0, 390, 844}},         // a taller phone: all of it
      {800, 600, {231, 0, 338, 600}},       // landscape
      {1280, 800, {415, 0, 450, 800}},
      {1920, 1080, {656, 0, 608, 1080}},    // fullscreen on a monitor
      {0, 0, {0, 0, 1, 1}},                 // a window being minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(GameColumn(c.width, c.height), c.column);
  }
}

}  // namespace
}  // namespace sky

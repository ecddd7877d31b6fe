/*
 * Reads single pixels from a picture held in memory and writes it to disk through stb_image_write.
 */
#include "platform/gl/RgbaImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace sky {

Color32 RgbaImage::At(int x, int y) const {
  // Must come before the clamps, whose upper bound would be -1 for a zero size.
  if (empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color32 RgbaImage::AtScreenPoint(Vector2 screen) const {
  const int x = static_cast<int>(std::floor(screen.x));
  const int rowFromBottom = static_cast<int>(std::floor(screen.y));
  // Flips the row: at height 100, a y of 0.5 is row 99 and a y of 99.9 is row 0.
  return At(x, height - 1 - rowFromBottom);
}

bool WritePng(const RgbaImage& image, const std::string& path) {
  // The encoder reads width * height * 4 bytes, so a shorter buffer would be overrun.
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Debug::LogError("Cannot write an empty screenshot to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    Debug::LogError("Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace sky

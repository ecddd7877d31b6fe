#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

// A rendered picture: RGBA8, rows top to bottom (as written to a PNG).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width == 0 || height == 0; }
  // The pixel at column x, row y counted from the top; clamped to the image.
  Color32 At(int x, int y) const;
  // The pixel under a screen point (pixels, origin bottom-left, as Camera::WorldToScreenPoint gives).
  Color32 AtScreenPoint(Vector2 screen) const;
};

// Writes the picture as a PNG; false (and one logged error) when it cannot.
bool WritePng(const RgbaImage& image, const std::string& path);

}  // namespace sky

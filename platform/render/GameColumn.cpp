/*
 * Fits the game into a window by limiting only the width, never the height.
 */
#include "platform/render/GameColumn.h"

#include <algorithm>

namespace sky {

PixelRect GameColumn(int windowWidth, int windowHeight) {
  const int width = std::max(windowWidth, 1), height = std::max(windowHeight, 1);
  // Adding half the divisor rounds to nearest: height 1080 gives 9728 / 16 = 608, so a 1920-wide
  // window starts its column at 656.
  const long long widest = (static_cast<long long>(height) * kColumnWidthRatio + kColumnHeightRatio / 2) / kColumnHeightRatio;
  if (width <= widest) return {0, 0, width, height};
  const int column = static_cast<int>(std::max(widest, 1LL));
  return {(width - column) / 2, 0, column, height};
}

}  // namespace sky

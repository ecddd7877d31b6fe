/*
 * Relies on TextAnchor being declared row by row: MiddleRight is 5, so column 2 and row 1 give (1,
 * 0.5).
 */
#include "platform/ui/Text.h"

namespace sky {

Vector2 AnchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const int column = index % 3;
  const int row = index / 3;  // 0 upper, 1 middle, 2 lower
  return {column * 0.5f, 1.f - row * 0.5f};
}

}  // namespace sky

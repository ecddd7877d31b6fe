#pragma once
#include <cstdint>
#include <vector>

#include "art/looks/CubeLook.h"
#include "platform/core/Math.h"

namespace sky {

// What the icon is drawn in: the rating game's sky behind, and the looks its cubes take in turn.
struct GameIconLook {
  Color32 skyTop;
  Color32 skyBottom;
  std::vector<CubeLook> cubes;
};

// The game's icon, size by size pixels, RGBA with rows top to bottom: a rounded tile of sky (transparent outside it)
// with a small tower of cubes in isometric view, each face painted as the board paints its cubes. Empty when size is
// not positive or there is no cube look to draw with.
std::vector<std::uint8_t> DrawGameIcon(const GameIconLook& look, int size);

}  // namespace sky

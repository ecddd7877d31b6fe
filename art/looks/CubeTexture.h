#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/looks/CubeLook.h"

namespace sky {

class Texture;

// The side of a cube texture in pixels: a cube of the board is drawn at about 40 to 80 pixels a face.
inline constexpr int kCubeTextureSize = 128;

// Paints one face of a cube in its look: the pattern in colour and accent, a soft darkening towards the edges so
// neighbouring cubes read apart, and the symbol of a symbol look. RGBA, rows top to bottom, size * size * 4 bytes.
// `seed` varies the random parts (speckles, wood grain, marble veins) between looks of one pattern.
std::vector<std::uint8_t> PaintCubeFace(const CubeLook& look, int size, std::uint32_t seed);

// The painted face as a texture named `name` (not registered).
std::shared_ptr<Texture> MakeCubeTexture(const std::string& name, const CubeLook& look, std::uint32_t seed);

}  // namespace sky

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "art/looks/CubeLook.h"

namespace sky {

class CubeTextureCache;
class Material;

// A cube material in its look: the painted face texture (registered under `name`), white base so the texture shows
// as painted, and the look's glow as emission. The material is registered under `name` too.
std::shared_ptr<Material> MakeCubeMaterial(const std::string& name, const CubeLook& look, std::uint32_t seed);
// The same with the face taken from `faces` (read from its file, or painted there).
std::shared_ptr<Material> MakeCubeMaterial(const std::string& name, const CubeLook& look, std::uint32_t seed,
                                           CubeTextureCache& faces);

}  // namespace sky

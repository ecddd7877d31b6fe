/*
 * Builds the icon's look from two data files: the sky's two colours come from the rating game's
 * layout, the cube looks from the materials file. Both files are read before either is parsed, and
 * a failure returns nothing with the reason in `why`.
 */
#include "app/GameIconData.h"

#include <algorithm>
#include <cmath>

#include "art/looks/CubeLookLoader.h"
#include "platform/files/Files.h"
#include "scenes/RatingGameLayout.h"

namespace sky {
namespace {

constexpr int kIconCubeSet = 1;

// Clamps before scaling, since a byte would wrap: 1.2 * 255 is 306, which would be stored as 50. A
// channel of 0.5 becomes 128, and alpha is always opaque.
Color32 IconColour(const Color& c) {
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

std::optional<GameIconLook> LoadGameIconLook(const std::string& assetsFolder, std::string& why) {
  const std::string materialsPath = assetsFolder + "/" + kMaterialsFile;
  const std::string layoutPath = assetsFolder + "/" + kRatingGameLayoutFile;
  const std::optional<std::string> materials = Files::ReadAllText(materialsPath);
  const std::optional<std::string> layout = Files::ReadAllText(layoutPath);
  if (!materials || !layout) {
    // When both files fail, the materials file is the one named.
    why = "cannot read " + (materials ? layoutPath : materialsPath);
    return std::nullopt;
  }
  GameIconLook look;
  const WorldLayout world = ReadRatingGameLayout(*layout).value.world;
  look.skyTop = IconColour(world.skyTop);
  look.skyBottom = IconColour(world.skyBottom);
  for (const CubeLookSet& set : LoadCubeLooks(*materials).value.sets) {
    if (set.idSet != kIconCubeSet) continue;
    for (const CubeLookEntry& entry : set.materials) look.cubes.push_back(entry.look);
  }
  // Reached both when the set is absent and when it lists no materials.
  if (look.cubes.empty()) {
    why = materialsPath + " has no cube skin " + std::to_string(kIconCubeSet);
    return std::nullopt;
  }
  return look;
}

}  // namespace sky

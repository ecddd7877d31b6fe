#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace sky {

// A set of the physics layers 0..31, one bit per layer.
struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks read as plain bit sets

  static constexpr std::uint32_t All = 0xFFFFFFFFu;
  static constexpr std::uint32_t None = 0;
  static constexpr int LayerCount = 32;

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < LayerCount && (value >> layer & 1u) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  // The mask of the given layers; layers outside 0..31 are left out.
  static LayerMask FromLayers(std::initializer_list<int> layers);
  // The mask of the named layers; unknown names are left out.
  static LayerMask GetMask(std::initializer_list<std::string> layerNames);

  // Layer names: the engine's built-in ones ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
  // "Water" 4, "UI" 5) and those the game names with SetLayerName. -1 / "" when unknown.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);  // ignored outside 0..31
};

}  // namespace sky

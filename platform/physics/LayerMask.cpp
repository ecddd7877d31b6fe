/*
 * Converts between layer numbers, layer names and bit masks, using one table of 32 names that is
 * built on first use and shared by the whole process. Layer n is bit n, so layers 0 and 2 give the
 * mask value 5.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <utility>

namespace sky {
namespace {
std::array<std::string, LayerMask::LayerCount>& LayerNames() {
  static std::array<std::string, LayerMask::LayerCount> names = [] {
    std::array<std::string, LayerMask::LayerCount> built{};
    built[0] = "Default";
    built[1] = "TransparentFX";
    built[2] = "Ignore Raycast";
    built[4] = "Water";
    built[5] = "UI";
    return built;
  }();
  return names;
}
}  // namespace

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
  LayerMask mask;
  for (int layer : layers)
    if (layer >= 0 && layer < LayerCount) mask.value |= 1u << layer;
  return mask;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
  LayerMask mask;
  for (const std::string& name : layerNames)
    if (int layer = NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
  return mask;
}

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold an empty name in the table, so without this check an empty query would
  // match the first of them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  // When two layers share a name, the lowest number wins.
  for (int layer = 0; layer < LayerCount; ++layer)
    if (names[layer] == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= LayerCount) return {};
  return LayerNames()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= LayerCount) return;
  LayerNames()[layer] = std::move(name);
}

}  // namespace sky

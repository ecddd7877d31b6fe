#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class Material;

// The material a set gives cubes of one material id.
struct MaterialSet {
  std::int32_t idMaterial = 0;
  std::shared_ptr<Material> material;
};

// One skin for the cubes, owned and equipped by its id.
struct CubeSkin {
  std::string NameSet;  // a label for people; the game never reads it
  std::int32_t idSet = 0;
  std::vector<MaterialSet> materialSets;
};

}  // namespace sky

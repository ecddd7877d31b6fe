#pragma once
#include <memory>
#include <vector>

#include "art/looks/CubeLook.h"
#include "economy/CubeSkin.h"

namespace sky {

class CubeTextureCache;
class Material;

// The board's own materials for full-line cubes and the cubes of completed floors (null when the data has none).
struct BoardMaterials {
  std::shared_ptr<Material> fullLine;
  std::shared_ptr<Material> floor;
};

// The material sets of the looks, every material painted (or its face taken from `faces`) and registered as
// "Set<idSet>.<idMaterial>".
std::vector<CubeSkin> MakeMaterialSets(const CubeLookCatalogue& looks, CubeTextureCache* faces = nullptr);

// The shipped sets of data/content/materials.json, read and painted once per engine; problems are logged once, and a
// missing or damaged file leaves no sets (cubes then keep their templates' materials).
const std::vector<CubeSkin>& GameMaterialSets();
const BoardMaterials& GameBoardMaterials();

}  // namespace sky

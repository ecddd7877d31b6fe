#include "economy/MaterialCatalogue.h"

#include <optional>
#include <set>
#include <string>

#include "art/looks/CubeLookLoader.h"
#include "art/looks/CubeMaterials.h"
#include "art/looks/CubeTextureCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

struct PaintedCatalogue {
  std::vector<CubeSkin> sets;
  BoardMaterials board;
};

// Derives the seed from the two ids alone, so a material gets the same seed on every run: set 2,
// material 3 gives 2 * 131 + 3 * 17 = 313.
std::uint32_t Seed(int idSet, int idMaterial) {
  return static_cast<std::uint32_t>(idSet) * 131u + static_cast<std::uint32_t>(idMaterial) * 17u;
}

std::shared_ptr<Material> BoardMaterial(const std::optional<CubeLook>& look, const char* name, std::uint32_t seed,
                                        CubeTextureCache& faces) {
  return look ? MakeCubeMaterial(name, *look, seed, faces) : nullptr;
}

// Painting every set takes a noticeable fraction of a second, so the result is kept for the process and painted
// again only when the file's text changes (another assets folder); the painted faces are kept in the data folder
// too, so that the next start reads them instead.
const PaintedCatalogue& PaintedFor(const std::string& text) {
  static std::string paintedText;
  static std::optional<PaintedCatalogue> painted;
  if (painted && paintedText == text) return *painted;
  Loaded<CubeLookCatalogue> looks = LoadCubeLooks(text);
  for (const DataProblem& problem : looks.problems) Debug::LogError("Material set entry not loaded: " + problem.Text());
  CubeTextureCache faces(Files::PersistentPath(CubeTextureCache::kFileName), text);
  painted = PaintedCatalogue{MakeMaterialSets(looks.value, &faces),
                             {BoardMaterial(looks.value.fullLine, "FullLine", 1, faces),
                              BoardMaterial(looks.value.floor, "Floor", 2, faces)}};
  faces.Save();
  paintedText = text;
  return *painted;
}

// Returns a copy, so a later repaint for another text leaves this engine's catalogue as it was.
// The copy shares the painted materials through their pointers.
PaintedCatalogue ReadShippedCatalogue() {
  const std::string path = Files::StreamingAssetPath(kMaterialsFile);
  const auto text = Files::Fetch(path);
  if (!text) {
    Debug::LogError("Material sets missing: " + path);
    return {};
  }
  return PaintedFor(*text);
}

const PaintedCatalogue& Shipped() {
  std::optional<PaintedCatalogue>& cached = Engine::Current().State<std::optional<PaintedCatalogue>>();
  // An empty result is cached too, so a missing file is neither fetched nor logged again for this
  // engine.
  if (!cached) cached = ReadShippedCatalogue();
  return *cached;
}

}  // namespace

std::vector<CubeSkin> MakeMaterialSets(const CubeLookCatalogue& looks, CubeTextureCache* faces) {
  std::vector<CubeSkin> sets;
  for (const CubeLookSet& lookSet : looks.sets) {
    CubeSkin set{lookSet.NameSet, lookSet.idSet, {}};
    std::set<int> named;
    for (std::size_t i = 0; i < lookSet.materials.size(); ++i) {
      const CubeLookEntry& entry = lookSet.materials[i];
      // A repeated material id gets a name of its own, so its texture does not replace the earlier entry's.
      std::string name = "Set" + std::to_string(lookSet.idSet) + "." + std::to_string(entry.idMaterial);
      if (!named.insert(entry.idMaterial).second) name += "#" + std::to_string(i);
      const std::uint32_t seed = Seed(lookSet.idSet, entry.idMaterial);
      set.materialSets.push_back(
          {entry.idMaterial, faces ? MakeCubeMaterial(name, entry.look, seed, *faces) : MakeCubeMaterial(name, entry.look, seed)});
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

const std::vector<CubeSkin>& GameMaterialSets() { return Shipped().sets; }
const BoardMaterials& GameBoardMaterials() { return Shipped().board; }

}  // namespace sky

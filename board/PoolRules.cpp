/*
 * Turns a figure pool into the shapes and ranges the rules core plays with, either from a
 * catalogue at hand or, by pool name, from the one it loads itself.
 */
#include "board/PoolRules.h"

namespace sky {

core::BoardRules RulesOfPool(const FigureCatalogue& catalogue, const FigurePool& pool) {
  std::vector<core::FigureShape> shapes;
  std::vector<float> ranges;
  for (const FigurePoolEntry& entry : pool.figure) {
    core::FigureShape shape;
    // An entry whose kind lies outside the catalogue still adds an empty shape, so shapes and
    // ranges stay equally long and later entries keep their index.
    if (entry.kind < catalogue.kinds.size()) {
      const FigureKind& kind = catalogue.kinds[entry.kind];
      shape.kind = kind.kind;
      for (const FigureCubeTemplate& cube : kind.Cubes) {
        shape.cubes.push_back({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z});
        shape.materials.push_back(cube.IdMaterial);
      }
    }
    shapes.push_back(std::move(shape));
    ranges.push_back(entry.Range);
  }
  return core::BoardRules(pool.countBlock, std::move(shapes), std::move(ranges));
}

std::optional<core::BoardRules> ShippedRules(std::string_view poolName) {
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  const FigurePool* pool = catalogue.FindPool(poolName);
  if (!pool) return std::nullopt;
  return RulesOfPool(catalogue, *pool);
}

}  // namespace sky

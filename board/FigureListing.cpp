#include "board/FigureListing.h"

#include <cstdlib>

#include "platform/json/FloatText.h"
#include "platform/json/Json.h"

namespace sky {

std::string FigurePoolListing(const FigureCatalogue& catalogue, std::span<const FigurePoolEntry> entries) {
  Json::Value list = Json::Value::array();
  for (const FigurePoolEntry& entry : entries) {
    if (entry.kind >= catalogue.kinds.size()) continue;
    const FigureKind& figure = catalogue.kinds[entry.kind];
    Json::Value cubes = Json::Value::array();
    for (const auto& cube : figure.Cubes)
      cubes.push_back({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z});
    // Through the float's shortest text, so that 0.35 is written as 0.35 and not as its double expansion.
    const double range = std::strtod(FormatFloat(entry.Range).c_str(), nullptr);
    list.push_back(Json::Value{{"kind", figure.kind}, {"Range", range}, {"cubes", std::move(cubes)}});
  }
  return Json::DumpCompact(list);
}

}  // namespace sky

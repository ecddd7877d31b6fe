/*
 * Loads the rules for rating each statistic's board from the figure catalogue in the data folder,
 * and looks them up by statistic.
 */
#include "server/RatingRules.h"

#include <fstream>
#include <sstream>

#include "board/FigureCatalogue.h"
#include "board/PoolRules.h"
#include "server/Statistics.h"

namespace sky::server {

// The pointer leads into this object's own table, so it must not outlive the rules; null means an
// unknown statistic.
const RatingRules::Board* RatingRules::Find(std::string_view statistic) const {
  const auto it = boards.find(statistic);
  return it == boards.end() ? nullptr : &it->second;
}

std::optional<RatingRules> LoadRatingRules(const std::string& dataFolder, std::string& error) {
  const std::string path = dataFolder + "/" + kFigureCatalogueFile;
  std::ifstream file(path);
  if (!file) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  const Loaded<FigureCatalogue> catalogue = ReadFigureCatalogue(text.str(), path);
  RatingRules rules;
  // Every statistic needs its scene's pool: one missing pool fails the whole load, so no partly
  // filled rules are returned.
  for (const auto& [statistic, scene] : kStatisticScenes) {
    const FigurePool* pool = catalogue.value.FindPool(scene);
    if (!pool) {
      error = path + " has no figure pool \"" + std::string(scene) + "\"";
      return std::nullopt;
    }
    rules.boards.emplace(std::string(statistic), RatingRules::Board{std::string(scene), RulesOfPool(catalogue.value, *pool)});
  }
  return rules;
}

}  // namespace sky::server

/*
 * Merges both countries' landmark lists into one sorted table and answers lookups and name
 * listings from it. The first call of either kind makes every model's parts, which then stay in
 * memory unchanged.
 */
#include "art/meshes/LandmarkModels.h"

#include <map>

namespace sky::art {
namespace {

const std::map<std::string, ModelParts, std::less<>>& AllModels() {
  static const auto models = [] {
    std::map<std::string, ModelParts, std::less<>> all;
    // emplace keeps the first entry for a name, so a Russian model would win over a British one of
    // the same name.
    for (const auto* country : {&RussianLandmarks(), &BritishLandmarks()})
      for (const NamedModel& model : *country) all.emplace(model.name, model.make());
    return all;
  }();
  return models;
}

}  // namespace

const ModelParts* FindLandmarkModel(std::string_view name) {
  const auto& models = AllModels();
  const auto it = models.find(name);
  return it == models.end() ? nullptr : &it->second;
}

std::vector<std::string> LandmarkModelNames() {
  std::vector<std::string> names;
  for (const auto& [name, parts] : AllModels()) names.push_back(name);
  return names;
}

}  // namespace sky::art

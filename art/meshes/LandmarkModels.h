#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/meshes/ModelParts.h"

namespace sky::art {

// The low-poly landmark models, by the model name of the world data ("OstankinoTower", "BigBen", ...). Every model
// stands on y = 0 with its front towards -z, about one unit across and up to two units tall.
const ModelParts* FindLandmarkModel(std::string_view name);
std::vector<std::string> LandmarkModelNames();

// The two countries' models, each a table of name and parts.
struct NamedModel {
  const char* name;
  ModelParts (*make)();
};
const std::vector<NamedModel>& RussianLandmarks();
const std::vector<NamedModel>& BritishLandmarks();

}  // namespace sky::art

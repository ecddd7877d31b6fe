#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/looks/CubeLook.h"
#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kMaterialsFile = "content/materials.json";

// The material ids a figure's cubes carry; every shipped set gives each of them a look.
inline constexpr int kFirstMaterialId = 1;
inline constexpr int kLastMaterialId = 8;

// Reads the cube looks of data/content/materials.json:
// { "board": { "fullLine": LOOK, "floor": LOOK },
//   "sets": [ { "idSet": 1, "NameSet": "Classic", "pattern": "plain", "glow": 0,
//               "materials": [ { "idMaterial": 1, "color": "#RRGGBB", "accent": "#RRGGBB", "symbol": "dot" }, .. ] } ] }
// where LOOK is { "color", "accent", "pattern", "symbol", "glow" }. "accent" defaults to a darker shade of "color";
// "symbol" is required by the "symbol" pattern and refused by the others. A set that cannot be used (bad or repeated
// "idSet", unknown pattern) is left out; a material entry that cannot be used is left out of its set; a repeated
// "idMaterial" is reported and both entries are kept (the later one is the one cubes get). Never throws.
Loaded<CubeLookCatalogue> LoadCubeLooks(std::string_view jsonText);

// The data check of content/materials.json: every entry reads, the sets owned from the first launch (1, 16, 17)
// exist, and every set gives a look to every figure material id.
std::vector<DataProblem> CheckMaterialData(const std::string& assetsFolder);

}  // namespace sky

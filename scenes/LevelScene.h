#pragma once
#include <string>

namespace sky {

class Scene;

// A country's level scene ("Russia", "GreatBritain"): the board scene of the rating games standing on the country's
// sphere map, with the landmark bar, the end-of-landmark, country-complete and next-country panels, built from
// data/content/levelscene.json and the country's landmarks in the world data.
void BuildLevelScene(Scene& scene, const std::string& name);

}  // namespace sky

#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/scenery/SphereMap.h"
#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

inline constexpr const char* kLevelSceneLayoutFile = "content/levelscene.json";

// What a level scene adds to the board scene of the rating games: its board settings and widgets (the landmark bar
// and the level panels, in the layout form of the rating games) and the sphere map of each country.
struct LevelSceneLayout {
  RatingGameLayout screen;                            // boards by level scene name, and the level's own widgets
  std::map<std::string, art::SphereMapLook> spheres;  // by level scene name
  float sphereGap = 0.3f;                             // between the plinth's bottom and the top of the sphere
};

// The level scenes the game has.
inline constexpr const char* kLevelScenes[] = {"Russia", "GreatBritain"};

// Reads the layout; a damaged member keeps its default and is named in one problem.
Loaded<LevelSceneLayout> ReadLevelSceneLayout(std::string_view text, const std::string& file = kLevelSceneLayoutFile);
// The shipped layout, its problems logged.
LevelSceneLayout LoadLevelSceneLayout();
// Every level scene has a board of three slots and a sphere; every widget the level panels need is there, once.
std::vector<DataProblem> CheckLevelSceneLayout(const LevelSceneLayout& layout,
                                               const std::string& file = kLevelSceneLayoutFile);
std::vector<DataProblem> CheckLevelSceneData(const std::string& assetsFolder);

}  // namespace sky

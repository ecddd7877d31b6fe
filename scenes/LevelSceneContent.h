#pragma once
#include <optional>
#include <string>
#include <vector>

#include "world/RotationObject.h"

namespace sky {

// What a level scene builds: its country and the country's landmarks in building order.
struct LevelSceneContent {
  int levelId = 0;
  std::string countryNameKey;  // localization key of the country's name
  std::string countryName;     // its name as the country-complete panel shows it where the language has none
  std::string idLeaderBoard;   // the country's leaderboard
  int indexBuildForUnlockNextCountry = -1;
  std::vector<RotationObject> landmarks;
};

// The content of the level scene `sceneName` from the shipped world data; nothing when no country has that scene.
std::optional<LevelSceneContent> LoadLevelSceneContent(const std::string& sceneName);

}  // namespace sky

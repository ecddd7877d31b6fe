#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

// One landmark of a country on the world map.
struct BuildLevel {
  std::string KeyNameBuild;
  std::string KeyDescriptionBuild;
  float StartRotationLevel = 0;  // degrees about x of the level scene's sphere map when it starts
  int StartFloorForLevel = 0;    // board floors standing when it starts
  Ref<GameObject> Build;         // its model on the globe; hidden until built
  int IDBuild = 0;               // 1-based position in its country
};

// One country of the world map.
struct Level {
  std::string keyLevelName;
  int ID = 0;
  std::string sceneName;
  bool openLevel = false;  // computed when the map starts
  Ref<GameObject> Planet;
  float angleLevel = 0;    // degrees about the vertical axis that turn its globe to the camera
  std::vector<BuildLevel> BuildLevels;
};

}  // namespace sky

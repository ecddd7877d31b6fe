#pragma once
#include <string>

namespace sky {

// The fixed facts of one landmark of a level scene.
struct InfoBuild {
  float Height = 0;            // metres, for the height ruler
  std::string NameKey;         // localization key of the name; also the prefix of the best-time key
  std::string DescriptionKey;  // localization key of the description
  std::string IdLeaderBoard;   // leaderboard of the landmark's best time
  std::string model;           // its 3D model of the art, shown on the end-of-landmark panel
};

}  // namespace sky

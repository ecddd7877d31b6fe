#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kWorldDataFile = "content/world.json";

// Where a landmark model stands on its country's globe: latitude and longitude in degrees, longitude 0 facing the
// camera when the globe is turned to its level's angleLevel.
struct GlobePlace {
  float latitude = 0;
  float longitude = 0;
  bool operator==(const GlobePlace&) const = default;
};

// One landmark of a country, with everything the map and the level scene need of it.
struct WorldLandmark {
  int IDBuild = 0;                  // 1-based position in its country
  std::string KeyNameBuild;         // localization key of its name; also the prefix of its best-time key
  std::string KeyDescriptionBuild;  // localization key of its description
  std::string model;                // the landmark model of the art
  float Height = 0;                 // metres the tower stands when this landmark is finished
  int StepRotation = 1;             // floors that complete it, one sphere turn each
  float Rotation = 0;               // degrees the sphere turns after each of its floors
  float JumpRotation = 0;           // degrees the sphere turns during the jump that leaves it
  int StartFloorForLevel = 0;       // floors standing when it starts
  float StartRotationLevel = 0;     // sphere angle about x when it starts, in [0, 360)
  float EndRotation = 0;            // sphere angle when its last turn ends
  float EndJumpRotation = 0;        // sphere angle when the jump that leaves it ends
  std::string IdLeaderBoard;        // its best time's leaderboard, by its constant in content/leaderboards.json
  GlobePlace globe;
  bool operator==(const WorldLandmark&) const = default;
};

// One country.
struct WorldLevel {
  int ID = 0;                       // 1 to N without gaps, in list order
  std::string keyLevelName;         // localization key of its name
  std::string sceneName;            // the level scene that plays it
  std::string KeyCountryName;       // its name on the country-complete panel, shown as it stands
  std::string idLeaderBoard;        // the country's leaderboard, by its constant in content/leaderboards.json
  int indexBuildForUnlockNextCountry = -1;  // IDBuild whose completion unlocks the next country; -1 for none
  std::string Planet;               // the globe model
  float angleLevel = 0;             // turn of the globe about its vertical axis that faces this country to the camera
  std::vector<WorldLandmark> BuildLevels;  // in building order
  bool operator==(const WorldLevel&) const = default;
};

// Everything of data/content/world.json:
// { "levels": [ { "ID": 1, "keyLevelName": .., "sceneName": .., "KeyCountryName": .., "idLeaderBoard": ..,
//                 "indexBuildForUnlockNextCountry": -1 | IDBuild, "Planet": .., "angleLevel": degrees,
//                 "BuildLevels": [ { "IDBuild": 1, "KeyNameBuild": .., "KeyDescriptionBuild": .., "model": ..,
//                                    "Height": m, "StepRotation": n, "Rotation": deg, "JumpRotation": deg,
//                                    "StartFloorForLevel": n, "StartRotationLevel": deg, "EndRotation": deg,
//                                    "EndJumpRotation": deg, "IdLeaderBoard": .., "globe": [lat, lon] }, .. ] }, .. ] }
struct WorldData {
  std::vector<WorldLevel> levels;

  const WorldLevel* FindLevel(int id) const;                       // nullptr when there is no such level
  const WorldLevel* FindLevelByScene(std::string_view scene) const;
  bool operator==(const WorldData&) const = default;
};

// Reads the world. A damaged level or landmark is left out with one problem naming it in `file`; the rest is read.
// Never throws, never logs.
Loaded<WorldData> ReadWorldData(std::string_view text, const std::string& file = kWorldDataFile);

// What makes a read world unfit to play: no level, IDs that do not run 1 to N in order, landmark numbers that do not
// run 1 to n, an unlock landmark that is not one of the country's, or landmark values that do not follow on from the
// previous landmark (start floors, start angles, heights, end angles).
std::vector<DataProblem> CheckWorldData(const WorldData& world, const std::string& file = kWorldDataFile);

// The data check of content/world.json: every entry reads, the world is fit to play, and every localization key it
// names is in the English table.
std::vector<DataProblem> CheckWorldDataFile(const std::string& assetsFolder);

// The world of the streaming-assets folder, read once per call; every problem is logged as a warning.
WorldData LoadWorldData();

}  // namespace sky

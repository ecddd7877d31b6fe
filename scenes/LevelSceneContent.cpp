/*
 * Finds the world-data level that owns a scene name and flattens it, with its landmarks, into a
 * LevelSceneContent. Leaderboard fields of the country and of each landmark pass through
 * GamesServiceIds::IdOf, while the other fields are taken as they stand.
 */
#include "scenes/LevelSceneContent.h"

#include "services/GamesServiceIds.h"
#include "world/WorldData.h"

namespace sky {

std::optional<LevelSceneContent> LoadLevelSceneContent(const std::string& sceneName) {
  const WorldData world = LoadWorldData();
  const WorldLevel* level = world.FindLevelByScene(sceneName);
  if (!level) return std::nullopt;
  LevelSceneContent content;
  content.levelId = level->ID;
  content.countryNameKey = level->keyLevelName;
  content.countryName = level->KeyCountryName;
  const GamesServiceIds& boards = GamesServiceIds::Get();
  content.idLeaderBoard = boards.IdOf(level->idLeaderBoard);
  content.indexBuildForUnlockNextCountry = level->indexBuildForUnlockNextCountry;
  // Appending keeps the sequence of the data, which LevelSceneContent promises as building order,
  // so sorting or filtering here would break that promise.
  for (const WorldLandmark& l : level->BuildLevels) {
    RotationObject landmark;
    landmark.IdBuild = l.IDBuild;
    landmark.Rotation = l.Rotation;
    landmark.StepRotation = l.StepRotation;
    landmark.JumpRotation = l.JumpRotation;
    landmark.EndRotation = l.EndRotation;
    landmark.EndJumpRotation = l.EndJumpRotation;
    landmark.StartFloorLevel = l.StartFloorForLevel;
    landmark.StartRotationLevel = l.StartRotationLevel;
    landmark.Info = {l.Height, l.KeyNameBuild, l.KeyDescriptionBuild, boards.IdOf(l.IdLeaderBoard), l.model};
    content.landmarks.push_back(std::move(landmark));
  }
  return content;
}

}  // namespace sky

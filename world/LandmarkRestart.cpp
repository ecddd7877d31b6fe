/*
 * Looks up the landmark being built in the active scene, hands its start values to LevelManager
 * and loads the scene again. It returns false before changing anything if a controller, the level
 * or its landmarks are missing, and GameController::Restart then reloads the scene in its general
 * way.
 */
#include "world/LandmarkRestart.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "world/LevelManager.h"
#include "world/RotateController.h"
#include "world/WorldData.h"

namespace sky {

bool RestartCurrentLandmark() {
  const RotateController* rotate = RotateController::Instance.get();
  LevelManager* manager = LevelManager::Instance.get();
  if (!rotate || !manager) return false;
  const std::string scene = SceneManager::ActiveSceneName();
  const WorldData world = LoadWorldData();
  const WorldLevel* level = world.FindLevelByScene(scene);
  if (!level || level->BuildLevels.empty()) return false;
  // A damaged saved index names no landmark: the nearest one is restarted instead.
  const int last = static_cast<int>(level->BuildLevels.size()) - 1;
  // With three landmarks, index 7 gives the last and -2 the first. The list is not empty here, so
  // the upper bound is at least 0.
  const WorldLandmark& landmark = level->BuildLevels[static_cast<std::size_t>(std::clamp(rotate->indexActive, 0, last))];
  // The isOnlyLevelGame flag is left as it is, so a restart keeps the current kind of game.
  manager->isLoadBuilLevel = true;
  manager->IDBuild = landmark.IDBuild;
  manager->LoadFloor = landmark.StartFloorForLevel;
  manager->LoadRotationLevel = landmark.StartRotationLevel;
  SceneManager::LoadScene(scene);
  return true;
}

}  // namespace sky

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "board/AutoBuild.h"
#include "board/EquippedSetLook.h"
#include "board/Board.h"
#include "economy/MaterialLoader.h"
#include "persistence/AutoSave.h"
#include "world/LevelManager.h"
#include "persistence/JsonSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "world/LevelManager.h"
#include "world/PanelInfo.h"
#include "world/RotateController.h"

namespace sky {
namespace {

// The board as a save records it: the state it settles in once a floor completion under way has finished, so that
// rebuilding the save never completes that floor a second time.
struct SettledBoard {
  int floor = 0;
  FirstFloorCubes first;
  SecondFloorCubes second;
};

template <class Record>
std::vector<Record> Records(const std::vector<PlacedCube>& cubes) {
  std::vector<Record> records;
  records.reserve(cubes.size());
  for (const PlacedCube& f : cubes) {
    const Cube* cube = f.cube.get();
    if (!f.objectCube || !cube) continue;
    records.push_back({f.objectCube->transform().position(), cube->IdMaterial});
  }
  return records;
}

// How many distinct cells of the board the cubes stand on.
std::size_t CoveredCells(const std::vector<PlacedCube>& cubes, int countBlock) {
  std::set<std::pair<int, int>> cells;
  for (const PlacedCube& f : cubes) {
    const Cube* cube = f.cube.get();
    if (!cube) continue;
    const int column = static_cast<int>(cube->indexPos.x), row = static_cast<int>(cube->indexPos.y);
    if (column >= 0 && row >= 0 && column < countBlock && row < countBlock) cells.insert({column, row});
  }
  return cells.size();
}

}  // namespace

bool Board::isReplay() const {
  const LevelManager* level = LevelManager::Instance.get();
  return !isRatingGame && level && level->isOnlyLevelGame;
}

void Board::Save() {
  AutoSave* save = AutoSave::Instance.get();
  if (!save || isTutorial || isGameOver || isReplay()) return;

  // A full current floor is completed whatever happens next: before the count (the line sweep) and between the count
  // and the shift (the floor check) alike, the settled board is one floor up with the next floor's cubes on it.
  const std::size_t cellCount = static_cast<std::size_t>(countBlock * countBlock);
  SettledBoard settled{CountFloor, Records<FirstFloor>(firstFloor), Records<SecondFloor>(secondFloor)};
  if (isCurrentFloorFull()) {
    settled.floor = CountFloor + (isFloorCheckRunning() ? 0 : 1);
    settled.first = Records<FirstFloor>(secondFloor);
    settled.second.clear();
    // The promoted floor is full as well and completes in turn.
    if (CoveredCells(secondFloor, countBlock) >= cellCount) {
      ++settled.floor;
      settled.first.clear();
    }
  }

  const std::string scene = SceneManager::ActiveSceneName();
  if (!save->MayWriteOver(scene, settled.floor)) return;

  Quaternion rotation = IdentityRotation();
  int step = 0, building = 0;
  std::int64_t time = 0;
  bool isCountryFinished = false;
  if (!isRatingGame) {
    // The level's place once the running jump has landed: a save during the jump resumes the next landmark.
    if (const RotateController* rotate = RotateController::Instance.get()) {
      const RotateController::Place place = rotate->SettledPlace();
      rotation = place.sphereRotation;
      step = place.currentStep;
      building = place.indexBuild;
      isCountryFinished = place.isLevelFinished;
    }
    if (const PanelInfo* timer = PanelInfo::Instance.get())
      time = static_cast<std::int64_t>(std::trunc(timer->startTimer));
  }
  save->Save(scene, settled.floor, rotation, std::move(settled.first), std::move(settled.second), step, building, time,
             isCountryFinished);
}

// Rebuilds the saved board of this scene: the saved floors are laid and completed at once, then the cubes of the
// current floor and of the next floor, all inside one rebuild, so nothing is animated, paid or tested for a loss until
// the whole board stands. A save that holds no game (a lost game) leaves a fresh board.
void Board::Load() {
  AutoSave* save = AutoSave::Instance.get();
  if (isTutorial || !save) return;
  const std::string scene = SceneManager::ActiveSceneName();
  const JsonSave record = save->RecordFor(scene);
  if (!HoldsGameToResume(record)) return;

  save->BeginResume(scene);
  BeginRebuild();
  if (AutoBuild* build = AutoBuild::Instance.get())
    for (int i = 0; i < record.floor; ++i) build->BuildFloor(countBlock == 9);
  // A cube laid on a taken cell of the current floor goes to the next floor, so the next floor comes back on top.
  // Each saved cube is laid once, whatever its id: the equipped set's last entry for the id gives its look.
  const auto plant = [&](Vector3 position, int idMaterial) {
    AutoPlant(position + Vector3(0, 5, 0), prefabLoad, MaterialLoader::EquippedMaterial(idMaterial), false,
              idMaterial);
  };
  for (const FirstFloor& cube : record.FirstFloor) plant(cube.position, cube.IdMaterial);
  for (const SecondFloor& cube : record.SecondFloor) plant(cube.position, cube.IdMaterial);
  // A cube whose id the set lacks would keep the look its template took for the template's own id: it gets the
  // template's material instead.
  ShowEquippedSetOnCubes();
  if (!isRatingGame && record.floor >= 1)
    if (RotateController* rotate = RotateController::Instance.get()) rotate->RotationInSave(record.RotationPlanet);
  CheckFloorInUp();
  EndRebuild();
  save->EndResume(scene);
}

}  // namespace sky

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "board/AutoBuild.h"
#include "board/EquippedSetLook.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "persistence/AutoSave.h"
#include "persistence/JsonSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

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

bool Board::isReplay() const { return !isRatingGame && isLevelReplay && isLevelReplay(); }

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

  // A rating game keeps no map and no timer: identity and zeros, unless a listener adds what it keeps.
  JsonSave record;
  record.floor = settled.floor;
  record.RotationPlanet = IdentityRotation();
  record.FirstFloor = std::move(settled.first);
  record.SecondFloor = std::move(settled.second);
  record.isGameOver = false;
  if (!isRatingGame) events.savingGame.Invoke(record);
  events.gameToSave.Invoke(record);
  if (const FigureSpawner* spawner = FigureSpawner::Instance.get()) spawner->WriteRecord();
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
  resumedGame_ = true;
  BeginRebuild();
  // In a rating game the floors below the last are restored at once, so a tall tower resumes as fast as a low one;
  // the last is built cube by cube and completes as in play, leaving its blocks on top and submitting the height once.
  // (A level's building sequence turns with every floor, so a level builds each one.)
  const int skipped = isRatingGame && record.floor > 1 ? record.floor - 1 : 0;
  SkipCompletedFloors(skipped);
  if (AutoBuild* build = AutoBuild::Instance.get())
    for (int i = skipped; i < record.floor; ++i) build->BuildFloor(countBlock == 9);
  // A cube laid on a taken cell of the current floor goes to the next floor, so the next floor comes back on top.
  // Each saved cube is laid once, whatever its id: the equipped set's last entry for the id gives its look.
  const auto plant = [&](Vector3 position, int idMaterial) {
    AutoPlant(position + Vector3(0, 5, 0), prefabLoad, EquippedMaterial(idMaterial), false, idMaterial);
  };
  for (const FirstFloor& cube : record.FirstFloor) plant(cube.position, cube.IdMaterial);
  for (const SecondFloor& cube : record.SecondFloor) plant(cube.position, cube.IdMaterial);
  // A cube whose id the set lacks would keep the look its template took for the template's own id: it gets the
  // template's material instead.
  ShowEquippedSetOnCubes();
  if (!isRatingGame && record.floor >= 1) events.mapTurnRestored.Invoke(record.RotationPlanet);
  CheckFloorInUp();
  loseTestHeldBack_ = true;  // the resumed board is tested whether or not its rebuild asked for it
  EndRebuild();
  save->EndResume(scene);
}

}  // namespace sky

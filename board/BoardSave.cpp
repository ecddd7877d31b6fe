#include <cmath>
#include <cstdint>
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

// The position a save file keeps for a cube on the cell: its centre, at the height of its floor.
Vector3 SavedPosition(const Board::CellCentres& centres, const core::SavedCube& cube, float height) {
  const Vector3 centre = centres.Of(cube.column, cube.row);
  return {centre.x, height, centre.z};
}

}  // namespace

// The board as a save records it, from the core: the state it settles in once a floor completion under way has
// finished, so that rebuilding the save never completes that floor a second time. A full current floor is completed
// whatever happens next: before the count (the line sweep) and between the count and the shift (the floor check)
// alike, the settled board is one floor up with the next floor's cubes on it.
core::SavedBoard Board::SettledSave() const {
  core::BoardState settled = state_;
  if (isCurrentFloorFull()) {
    if (isFloorCheckRunning()) --settled.floors;  // counted already, not yet shifted
    core::SettleLinesAndFloors(rules_, settled);
  }
  return core::ToSavedBoard(rules_, settled);
}

// The save file's cubes as cells of this board; a cube off the board is left out.
core::SavedBoard Board::SavedBoardOf(const JsonSave& record) const {
  core::SavedBoard saved;
  saved.floors = record.floor;
  const auto add = [&](std::vector<core::SavedCube>& floor, Vector3 position, std::int32_t material) {
    const IntPair cell = CellOf(position);
    if (IsOnBoard(cell.x, cell.y)) floor.push_back({cell.x, cell.y, material});
  };
  for (const FirstFloor& cube : record.FirstFloor) add(saved.currentFloor, cube.position, cube.IdMaterial);
  for (const SecondFloor& cube : record.SecondFloor) add(saved.nextFloor, cube.position, cube.IdMaterial);
  return saved;
}

bool Board::isReplay() const { return !isRatingGame && isLevelReplay && isLevelReplay(); }

void Board::Save() {
  AutoSave* save = AutoSave::Instance.get();
  if (!save || isTutorial || isGameOver || isReplay()) return;

  const core::SavedBoard settled = SettledSave();
  const std::string scene = SceneManager::ActiveSceneName();
  if (!save->MayWriteOver(scene, settled.floors)) return;

  // A rating game keeps no map and no timer: identity and zeros, unless a listener adds what it keeps.
  JsonSave record;
  record.floor = settled.floors;
  record.RotationPlanet = IdentityRotation();
  const float currentHeight = HeightBlock * static_cast<float>(settled.floors) - 1.2f;
  const CellCentres centres(*this);
  record.FirstFloor.reserve(settled.currentFloor.size());
  for (const core::SavedCube& cube : settled.currentFloor)
    record.FirstFloor.push_back({SavedPosition(centres, cube, currentHeight), cube.material});
  record.SecondFloor.reserve(settled.nextFloor.size());
  for (const core::SavedCube& cube : settled.nextFloor)
    record.SecondFloor.push_back({SavedPosition(centres, cube, currentHeight + HeightBlock), cube.material});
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
  const core::SavedBoard saved = SavedBoardOf(record);
  const auto plant = [&](const core::SavedCube& cube) {
    PlantAt({cube.column, cube.row}, prefabLoad, EquippedMaterial(cube.material), false, cube.material);
  };
  for (const core::SavedCube& cube : saved.currentFloor) plant(cube);
  for (const core::SavedCube& cube : saved.nextFloor) plant(cube);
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

/*
 * Brings a scripted rating game to a chosen mid-game board and can leave a figure held over a
 * chosen cell. The constructor passes game_ a callback that writes the board as a save file, then
 * runs a script that loads the scene and offers the figures, and checks the floor count against
 * the save. HoldOver comes after that: it presses and moves the pointer through the headless game,
 * as a player would, and confirms the result on the board. Failures found here are left in error_.
 */
#include "bench/support/RatingGameBoard.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/FigureSpawner.h"
#include "persistence/BoardSaveFile.h"
#include "persistence/JsonSave.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"

namespace sky::bench {
namespace {

// The cell centres of the 9 by 9 board: grid 1, centred on x = 0, z = -4.5.
Vector3 CellPosition(int column, int row, float height) {
  // Column 0 lies at x = -4 and column 8 at 4; row 0 lies at z = -8.5 and row 8 at -0.5.
  return {static_cast<float>(column) - 4.f, height, static_cast<float>(row) - 8.5f};
}

// Finds the figure by its parent, not by its place in Spawnfigures. Gives nullptr for a missing
// spawner, a slot out of range or an empty slot.
Figure* OfferedIn(int slot) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner || slot < 0 || static_cast<std::size_t>(slot) >= spawner->parentFigure.size()) return nullptr;
  const GameObject* holder = spawner->parentFigure[static_cast<std::size_t>(slot)].get();
  for (const Ref<GameObject>& offered : spawner->Spawnfigures)
    if (offered && holder && offered->transform().parent() == &holder->transform())
      return offered->GetComponent<Figure>();
  return nullptr;
}

}  // namespace

void RatingGameBoard::WriteSave(const std::string& folder, const ResumedBoard& resumed) {
  JsonSave save = FreshGameSave();
  save.floor = resumed.floors;
  // For 2 floors this is 1.5 * 2 - 1.2 = 1.8, which puts the next floor's cubes at 3.3.
  const float height = 1.5f * static_cast<float>(resumed.floors) - 1.2f;
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row) {
      // Materials run from 1 to 5 along the diagonals: column 4, row 3 gets 1 + 7 % 5 = 3.
      const int material = 1 + (column + row) % 5;
      if (resumed.current && resumed.current(column, row))
        save.FirstFloor.push_back({CellPosition(column, row, height), material});
      if (resumed.next && resumed.next(column, row))
        save.SecondFloor.push_back({CellPosition(column, row, height + 1.5f), material});
    }
  WriteBoardSave((std::filesystem::path(folder) / "RatingGame.json").string(), save);
}

RatingGameBoard::RatingGameBoard(const ResumedBoard& resumed, const std::string& offer)
    : game_([&resumed](const std::string& folder) { WriteSave(folder, resumed); }) {
  // Past the tutorial; the start scene is the one a player comes from, so the rating game resumes its save.
  if (!Run("start\nset bool isTutorial true\nload RatingGame\nframes 2\noffer " + offer + "\nframes 2\n")) return;
  if (!Board::Instance) error_ = "no board in the scene";
  else if (board().floorCount() != resumed.floors)
    error_ = "the board stands at floor " + std::to_string(board().floorCount()) + ", not " +
             std::to_string(resumed.floors);
}

bool RatingGameBoard::Run(const std::string& script) { return game_.Run(script); }

bool RatingGameBoard::HoldOver(int slot, int column, int row) {
  Figure* figure = OfferedIn(slot);
  InputController* input = InputController::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!figure || figure->Cubes.empty() || !figure->Cubes.front() || !input || !camera) {
    error_ = "no figure in slot " + std::to_string(slot);
    return false;
  }
  game_.headless().Pointer(PointerEvent::Type::Press,
                     Vector2(camera->WorldToScreenPoint(figure->Cubes.front()->transform().position())));
  if (InputController::SelectedFigured.get() != figure) {
    error_ = "the press did not pick up the figure";
    return false;
  }
  // The pointer's world point at the figure's carrying depth that puts the first cube over the cell's centre.
  const Vector3 firstCube = figure->Cubes.front()->transform().position() - figure->transform().position();
  const Vector3 centre = board().CellCentre(column, row);
  // Takes away the shifts between pointer and first cube. Only x and z are used from here on; the
  // height is solved below.
  const Vector3 wanted =
      Vector3(centre.x - firstCube.x, 0, centre.z - firstCube.z - InputController::kAheadOfPointer) - input->offset;
  const Vector3 eye = camera->transform().position();
  const Vector3 ahead = camera->transform().forward();
  const float depth = input->heldScreenPoint().z;
  // Solves depth = ahead · (point - eye) for the point's y, so ahead.y must not be 0. With eye.y =
  // 10, ahead = (0, -0.8, 0.6), depth 10 and a z distance of 5, y is 10 + (10 - 3) / -0.8 = 1.25.
  const float y = eye.y + (depth - ahead.x * (wanted.x - eye.x) - ahead.z * (wanted.z - eye.z)) / ahead.y;
  // No release follows, so the figure is still held when this returns.
  game_.headless().Pointer(PointerEvent::Type::Move, Vector2(camera->WorldToScreenPoint(Vector3(wanted.x, y, wanted.z))));
  const IntPair reached = board().CellOf(figure->Cubes.front()->transform().position());
  if (reached.x != column || reached.y != row) {
    error_ = "the figure is carried over cell " + std::to_string(reached.x) + " " + std::to_string(reached.y);
    return false;
  }
  return true;
}

}  // namespace sky::bench

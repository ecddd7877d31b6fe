/*
 * Copies a live board and the figure in hand into one self-contained record of a moment.
 * TakeBoardSnapshot reads counts, tables and cubes from the board, then the held figure from the
 * input controller's shared selection, which it looks up among the spawner's shared offers. The
 * counts that span frames keep their defaults here.
 */
#include "app/autoplay/BoardSnapshot.h"

#include <cmath>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"

namespace sky {
namespace {

std::uintptr_t IdOf(const Cube* cube) { return reinterpret_cast<std::uintptr_t>(cube); }

// Entries whose cube reference is empty are skipped, so the result can be shorter than the floor.
std::vector<CubeView> ViewsOf(const std::vector<PlacedCube>& floor) {
  std::vector<CubeView> views;
  views.reserve(floor.size());
  for (const PlacedCube& f : floor)
    if (const Cube* c = f.cube.get())
      views.push_back(
          {IdOf(c), static_cast<int>(c->indexPos.x), static_cast<int>(c->indexPos.y), c->isFullLine, c->isUp});
  return views;
}

// Matches by object identity; without a spawner, or once the figure is being destroyed, the answer
// is no.
bool IsOffered(const GameObject& figure) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner || figure.isDestroying()) return false;
  for (const Ref<GameObject>& offered : spawner->Spawnfigures)
    if (offered.get() == &figure) return true;
  return false;
}

}  // namespace

BoardSnapshot TakeBoardSnapshot(const Board& board) {
  BoardSnapshot s;
  s.countBlock = board.countBlock;
  s.usedSpace = board.takenTable();
  s.model = board.state().cells;
  s.settled = board.isSettled();
  s.countFloor = board.floorCount();
  s.floorCheckRunning = board.isFloorCheckRunning();
  s.currentFloor = ViewsOf(board.firstFloor);
  s.nextFloor = ViewsOf(board.secondFloor);
  for (const CellKey& key : board.takenCells()) {
    // Once cleared, the flag stays cleared: a key (2.5, 1) is stored as (2, 1), and only the flag
    // still tells that it was fractional.
    s.dictKeysWhole = s.dictKeysWhole && key.x == std::floor(key.x) && key.y == std::floor(key.y);
    s.dictKeys.push_back({static_cast<int>(key.x), static_cast<int>(key.y)});
  }
  if (const Figure* held = InputController::SelectedFigured.get()) {
    s.figureHeld = true;
    s.heldFigureOffered = IsOffered(held->gameObject());
    for (const Ref<Cube>& c : held->Cubes)
      if (const Cube* cube = c.get()) s.heldCubes.push_back(IdOf(cube));
  }
  return s;
}

// Any code but 0 counts as taken: a column {0, 1, 2} has one free cell.
int FreeCells(const BoardSnapshot& board) {
  int free = 0;
  for (const std::vector<int>& column : board.usedSpace)
    for (int code : column) free += code == 0 ? 1 : 0;
  return free;
}

}  // namespace sky

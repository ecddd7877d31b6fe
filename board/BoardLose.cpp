#include <cstddef>

#include "board/Figure.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"

namespace sky {

void Board::DetectLose() {
  // A half-rebuilt board is not a position to lose in: the test waits for the rebuild to end.
  if (isRebuildingBoard) {
    loseTestHeldBack_ = true;
    return;
  }
  ++loseTestsRun_;
  if (isGameOver || isTutorial) return;
  // A full floor is completed by the floor check, never lost.
  if (isCurrentFloorFull()) return;
  FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner) return;

  bool blocked = false;
  for (const Ref<GameObject>& offered : spawner->Spawnfigures) {
    const Figure* figure = offered ? offered->GetComponent<Figure>() : nullptr;
    if (!figure) continue;  // a slot whose figure is gone offers nothing
    // A single cube always fits on a floor that is not full.
    if (figure->Cubes.size() < 2) return;
    positionForDetectedLose.clear();
    for (const Ref<Cube>& cube : figure->Cubes)
      if (cube) positionForDetectedLose.push_back(cube->positionForDetectedLose);
    blocked = true;
    if (FigureFits(usedSpace)) return;
    MarkNextFloorCells();
    if (FigureFits(usedSpaceSecondFloor)) return;
  }
  if (!blocked) return;
  events.gameLost.Invoke();
  isGameOver = true;
  spawner->WriteRecord();
}

// The figure's offsets (positionForDetectedLose) shifted by every column and row of the board, in the order columns
// then rows: true at the first shift where every cell is on the board and holds 0.
bool Board::FigureFits(const CellTable& cells) const {
  const auto isFree = [&](int column, int row) {
    if (column < 0 || row < 0 || column >= countBlock || row >= countBlock) return false;
    const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
    return c < cells.size() && r < cells[c].size() && cells[c][r] == 0;
  };
  for (int i = 0; i < countBlock; ++i)
    for (int j = 0; j < countBlock; ++j) {
      bool fits = true;
      for (const IntPair& offset : positionForDetectedLose)
        if (!isFree(offset.x + i, offset.y + j)) {
          fits = false;
          break;
        }
      if (fits) return true;
    }
  return false;
}

// The next floor's cells: free exactly above the full-line cubes of the current floor that carry nothing yet. A cube
// of a full row or column counts as full-line while its line is still being swept: the sweep marks it within half a
// second, so a lose test in between (the one that follows an earlier floor check) must not find that floor closed.
void Board::MarkNextFloorCells() {
  for (auto& column : usedSpaceSecondFloor)
    for (int& cell : column) cell = 1;
  const auto taken = [&](int column, int row) {
    return usedSpace[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] == 1;
  };
  const auto inFullLine = [&](int column, int row) {
    bool rowFull = true, columnFull = true;
    for (int i = 0; i < countBlock; ++i) {
      rowFull = rowFull && IsOnBoard(i, row) && taken(i, row);
      columnFull = columnFull && IsOnBoard(column, i) && taken(column, i);
    }
    return rowFull || columnFull;
  };
  for (const PlacedCube& f : firstFloor) {
    const Cube* cube = f.cube.get();
    if (!cube || cube->isUp) continue;
    if (!cube->isFullLine && !(runningLineAnimations_ > 0 && IsOnBoard(static_cast<int>(cube->indexPos.x), static_cast<int>(cube->indexPos.y)) &&
          inFullLine(static_cast<int>(cube->indexPos.x), static_cast<int>(cube->indexPos.y))))
      continue;
    const int column = static_cast<int>(cube->indexPos.x), row = static_cast<int>(cube->indexPos.y);
    if (IsOnBoard(column, row) && static_cast<std::size_t>(column) < usedSpaceSecondFloor.size() &&
        static_cast<std::size_t>(row) < usedSpaceSecondFloor[static_cast<std::size_t>(column)].size())
      usedSpaceSecondFloor[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = 0;
  }
}

void Board::RemoveNextFloorCube(std::size_t index) {
  if (index >= secondFloor.size()) return;
  const PlacedCube removed = secondFloor[index];
  secondFloor.erase(secondFloor.begin() + static_cast<std::ptrdiff_t>(index));
  // dict keeps the cell: it holds the current floor's cells, and the cube under the removed one is still there.
  if (const Cube* top = removed.cube.get())
    for (const PlacedCube& f : firstFloor)
      if (Cube* below = f.cube.get(); below && below->indexPos == top->indexPos) below->isUp = false;
  if (removed.objectCube) Destroy(removed.objectCube.get());
}

void Board::ContinueReward() {
  if (!isTutorial)
    if (FigureSpawner* spawner = FigureSpawner::Instance.get()) spawner->Record({core::GameEvent::Kind::Continue});
  while (!secondFloor.empty()) RemoveNextFloorCube(0);
}

}  // namespace sky

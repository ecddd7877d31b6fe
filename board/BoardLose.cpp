#include <cstddef>
#include <utility>
#include <vector>

#include "board/Figure.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"

namespace sky {

namespace {

// The offered figure as the core sees it: its cubes' cells.
core::BoardFigure CoreFigureOf(const Figure& figure, int side) {
  core::FigureShape shape;
  for (const Ref<Cube>& cube : figure.Cubes)
    if (cube) shape.cubes.push_back({cube->positionForDetectedLose.x, cube->positionForDetectedLose.y});
  return core::FigureOnBoard(side, std::move(shape));
}

}  // namespace

void Board::DetectLose() {
  // A half-rebuilt board is not a position to lose in: the test waits for the rebuild to end.
  if (isRebuildingBoard) {
    loseTestHeldBack_ = true;
    return;
  }
  ++loseTestsRun_;
  if (isGameOver || isTutorial) return;
  FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner) return;

  std::vector<core::BoardFigure> offered;
  for (const Ref<GameObject>& slot : spawner->Spawnfigures)
    // A slot whose figure is gone offers nothing.
    if (const Figure* figure = slot ? slot->GetComponent<Figure>() : nullptr)
      offered.push_back(CoreFigureOf(*figure, rules_.side()));
  if (!core::IsLost(rules_, CellsForLoseTest(), offered)) return;
  events.gameLost.Invoke();
  isGameOver = true;
  spawner->WriteRecord();
}

// The cells the lose test sees. A cube of a full row or column counts as full-line while its line is still being
// swept: the sweep marks it within half a second, so a lose test in between (the one that follows an earlier floor
// check) must not find that floor closed.
core::FloorCells Board::CellsForLoseTest() const {
  core::FloorCells cells = state_.cells;
  if (runningLineAnimations_ > 0) cells.fullLine |= core::FullLines(rules_, cells.taken);
  return cells;
}

void Board::RemoveNextFloorCube(std::size_t index) {
  if (index >= secondFloor.size()) return;
  const PlacedCube removed = secondFloor[index];
  secondFloor.erase(secondFloor.begin() + static_cast<std::ptrdiff_t>(index));
  // The cell keeps its current floor's cube, which can carry again.
  if (const Cube* top = removed.cube.get()) {
    const int cell = CellIndex(top->indexPos);
    if (cell >= 0 && state_.cells.upper.test(cell)) TakeTopCubeOf(cell);
  }
  CheckFloorInUp();
  if (removed.objectCube) Destroy(removed.objectCube.get());
}

void Board::ContinueReward() {
  if (!isTutorial)
    if (FigureSpawner* spawner = FigureSpawner::Instance.get()) spawner->Record({core::GameEvent::Kind::Continue});
  core::ClearNextFloor(state_);
  for (const PlacedCube& f : secondFloor)
    if (f.objectCube) Destroy(f.objectCube.get());
  secondFloor.clear();
  CheckFloorInUp();
}

}  // namespace sky

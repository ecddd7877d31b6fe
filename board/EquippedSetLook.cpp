/*
 * Has the cubes of the current and next floors and of the offered figures look their material up
 * again by id; without a board or a spawner, that half is skipped.
 */
#include "board/EquippedSetLook.h"

#include "board/Figure.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"

namespace sky {
namespace {

void Reskin(Cube* cube) {
  // A full-line cube is passed over because its look follows the sweep, which a re-skin would
  // overwrite.
  if (cube && !cube->isTutorialPreffab && !cube->isFullLine) cube->ApplySelectedMaterial();
}

void ReskinBoard(const Board& board) {
  // The blocks in deletedFloor keep their look.
  for (const auto* floor : {&board.firstFloor, &board.secondFloor})
    for (const PlacedCube& f : *floor) Reskin(f.cube.get());
}

void ReskinOffered(const FigureSpawner& spawner) {
  for (const Ref<GameObject>& offered : spawner.Spawnfigures) {
    const Figure* figure = offered ? offered->GetComponent<Figure>() : nullptr;
    if (!figure) continue;
    for (const Ref<Cube>& cube : figure->Cubes) Reskin(cube.get());
  }
}

}  // namespace

void ShowEquippedSetOnCubes() {
  if (const Board* board = Board::Instance.get()) ReskinBoard(*board);
  if (const FigureSpawner* spawner = FigureSpawner::Instance.get()) ReskinOffered(*spawner);
}

}  // namespace sky

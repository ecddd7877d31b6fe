/*
 * Walks the existing cubes through the board and spawner singletons, both floors first and the
 * offered figures after, and has each eligible cube apply its material again; a missing singleton
 * skips its part.
 */
#include "board/EquippedSetLook.h"

#include "board/Figured.h"
#include "board/floorObjectPlacement.h"
#include "board/spawnFigure.h"
#include "platform/core/GameObject.h"

namespace sky {
namespace {

// Accepts null, so the loops below can pass on references without testing them first.
void Reskin(Cube* cube) {
  if (cube && !cube->isTutorialPreffab && !cube->isFullLine) cube->ApplySelectedMaterial();
}

void ReskinBoard(const floorObjectPlacement& board) {
  for (const auto* floor : {&board.firsFloor, &board.secondFloor})
    for (const Floor& f : *floor) Reskin(f.cube.get());
}

void ReskinOffered(const spawnFigure& spawner) {
  for (const Ref<GameObject>& offered : spawner.Spawnfigures) {
    const Figured* figure = offered ? offered->GetComponent<Figured>() : nullptr;
    if (!figure) continue;
    for (const Ref<Cube>& cube : figure->Cubes) Reskin(cube.get());
  }
}

}  // namespace

void ShowEquippedSetOnCubes() {
  if (const floorObjectPlacement* board = floorObjectPlacement::Instance.get()) ReskinBoard(*board);
  if (const spawnFigure* spawner = spawnFigure::Instance.get()) ReskinOffered(*spawner);
}

}  // namespace sky

/*
 * Keeps a marker's ghost and frame at the height where the cube would stand, recomputed from the
 * board on each call.
 */
#include "scenes/PlacementMarker.h"

#include "board/Board.h"
#include "platform/core/GameObject.h"

namespace sky {

void PlacementMarker::Place() {
  const Board* board = Board::Instance.get();
  if (!board || transform().childCount() < 2) return;
  const float y = transform().position().y;
  // The quarter floor of slack (0.375 for a HeightBlock of 1.5) keeps small height differences
  // from counting as the next floor.
  const bool nextFloor = y > board->CurrentFloorHeight() + board->HeightBlock * 0.25f;
  const float ghostY = nextFloor ? board->NextFloorHeight() - y : 0.f;
  transform().GetChild(0)->SetLocalPosition(Vector3(0, ghostY, 0));
  transform().GetChild(1)->SetLocalPosition(Vector3(0, ghostY - board->HeightBlock * 0.5f + 0.03f, 0));
}

}  // namespace sky

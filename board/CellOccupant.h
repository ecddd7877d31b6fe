#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

// The value kept per occupied cell of the current floor; the board only uses the cell's presence.
struct CellOccupant {
  Ref<GameObject> gm;
  int floor = 0;
  bool isPlant = false;
  bool isFree = false;
};

}  // namespace sky

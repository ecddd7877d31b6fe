#pragma once
#include "board/Cube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

// One cube standing on the board: its object and its cube component.
struct PlacedCube {
  Ref<GameObject> objectCube;
  Ref<Cube> cube;
};

}  // namespace sky

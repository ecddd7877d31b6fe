#pragma once
#include "board/Cube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

// A helper cube shown in front of a next-floor cube, and the cell of that next-floor cube.
struct HelperCube {
  Ref<GameObject> ObjectCube;
  CellKey pos;
};

}  // namespace sky

#pragma once
#include <vector>

#include "board/Board.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

// Lays one complete floor of cubes on the board, to rebuild prebuilt or saved floors.
class AutoBuild : public Component {
 public:
  static inline Ref<AutoBuild> Instance;
  Ref<Board> floorObject;
  Template preffabCube;

  void Awake() override { Instance = this; }
  // One cube on every cell of an empty current floor, through the board's direct planting.
  void BuildFloor(bool is9x9);
  // The points BuildFloor plants at, x the outer and z the inner loop.
  static std::vector<Vector3> FloorPoints(bool is9x9);
};

}  // namespace sky

#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class Board;

// Switches off the drawing of the board's cubes that the camera cannot see: a cube whose every face turned towards
// the camera touches a cube at rest on the neighbouring cell (or the cell above). The completed floor's blocks under
// the current floor and the current floor's cubes under the next floor are mostly such cubes. Only cubes standing
// still on their cells hide others, so a cube swept, struck, laid or moving shows what lies behind it at once.
// Decided anew every frame from where the cubes stand and where the camera is; a cube that leaves the board's floors
// is shown again.
class EnclosedCubes {
 public:
  void Update(const Board& board, Vector3 cameraPosition);
  // The cubes not drawn since the last update.
  const std::vector<Ref<GameObject>>& hidden() const { return hidden_; }

 private:
  std::vector<Ref<GameObject>> hidden_;
};

}  // namespace sky

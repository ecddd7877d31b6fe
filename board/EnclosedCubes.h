#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

class Board;

// Switches off the drawing of the board's cubes that the camera cannot see: a cube whose every face turned towards
// the camera touches a cube at rest on the neighbouring cell (or the cell above). The completed floor's blocks under
// the current floor and the current floor's cubes under the next floor are mostly such cubes. Only cubes standing
// still on their cells hide others, so a cube swept, struck, laid or moving shows what lies behind it at once.
// Decided anew in every frame in which a cube or the camera has moved, or a cube came, went or changed its look; a
// cube that leaves the board's floors is shown again.
class EnclosedCubes {
 public:
  void Update(const Board& board, Vector3 cameraPosition);
  // The cubes not drawn since the last update.
  const std::vector<Ref<GameObject>>& hidden() const { return hidden_; }

 private:
  // What the last decision was made from, one entry per cube of the floors and one for the floor box.
  struct Seen {
    const GameObject* object = nullptr;
    Ref<MeshRenderer> renderer;
    Matrix4 world{1};
    const Material* material = nullptr;
    bool shown = false;  // active and enabled
  };
  bool Unchanged(const Board& board, Vector3 cameraPosition);
  void Decide(const Board& board, Vector3 cameraPosition);

  std::vector<Ref<GameObject>> hidden_;
  std::vector<Seen> seen_;
  Vector3 seenFrom_{0};
  bool decided_ = false;
};

}  // namespace sky

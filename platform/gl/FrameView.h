#pragma once
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace sky::gl {

// The camera of one frame as the draw passes need it.
struct FrameView {
  Matrix4 view{1};
  Matrix4 projection{1};
  Matrix4 viewProjection{1};
  Vector3 cameraPosition{0};
  Vector3 cameraForward{0, 0, 1};
  Vector3 cameraRight{1, 0, 0};
  Vector3 cameraUp{0, 1, 0};
  LayerMask cullingMask = LayerMask::All;
  int width = 1, height = 1;  // pixels
};

}  // namespace sky::gl

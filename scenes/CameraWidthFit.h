#pragma once
#include "platform/core/Component.h"

namespace sky {

// Keeps the view of the camera on its object at least as wide as it is on a 9:16 portrait screen: on a narrower
// screen the vertical field of view grows, so a board framed for 9:16 still fits from side to side (on a wider
// screen the field of view stays as set, and the sides show more sky).
class CameraWidthFit : public Component {
 public:
  static constexpr float kReferenceAspect = 9.f / 16.f;

  float fieldOfView = 60;  // vertical, degrees, as framed on a screen of the reference aspect

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

  // The vertical field of view that shows at a screen of `aspect` (width / height) what `fieldOfView` shows across
  // a screen of the reference aspect; never less than `fieldOfView`.
  static float FieldOfViewFor(float fieldOfView, float aspect);

 private:
  void Fit();
};

}  // namespace sky

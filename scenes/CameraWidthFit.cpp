/*
 * Widens a camera's vertical field of view on screens narrower than the reference aspect,
 * recomputing it every frame from the unchanged `fieldOfView`.
 */
#include "scenes/CameraWidthFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {

float CameraWidthFit::FieldOfViewFor(float fieldOfView, float aspect) {
  // The negated test also sends a NaN aspect back unchanged.
  if (!(aspect > 0) || aspect >= kReferenceAspect) return fieldOfView;
  // 60 degrees at aspect 0.45: tan 30 (0.577) times 1.25 is 0.722, giving about 71.6 degrees.
  const float halfTangent = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * kReferenceAspect / aspect;
  return std::min(2 * std::atan(halfTangent) * Mathf::Rad2Deg, 170.f);
}

void CameraWidthFit::Fit() {
  if (Camera* camera = gameObject().GetComponent<Camera>())
    camera->fieldOfView = FieldOfViewFor(fieldOfView, Screen::aspect());
}

}  // namespace sky

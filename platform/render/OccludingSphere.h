#pragma once
#include "platform/core/Component.h"

namespace sky {

// Marks an opaque ball drawn by its object (a planet, a globe): whatever lies wholly behind it, seen from the camera,
// is not drawn. The ball is centred on the object's position with `radius` in the object's own units, so it turns
// and scales with it. Its own surface must cover the whole ball.
class OccludingSphere : public Component {
 public:
  explicit OccludingSphere(float ballRadius = 0.5f) : radius(ballRadius) {}
  float radius;
};

}  // namespace sky

#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class Rigidbody;

// Where a ray meets a collider, in world space.
struct ColliderHit {
  float distance = 0;
  Vector3 point{0};
  Vector3 normal{0, 1, 0};
};

// Base of the shapes the physics queries see. A collider takes part while it is enabled and its object
// is active (it joins the physics registry on enable and leaves it on disable or destroy).
// Its shape is given in the object's local space and follows the transform's position, rotation and scale.
class Collider : public Component {
 public:
  bool isTrigger = false;

  // The nearest entry point of the ray within maxDistance. A ray that starts inside the shape does not
  // hit it. direction must be unit length.
  virtual std::optional<ColliderHit> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const = 0;
  // The point of the shape nearest to p (p itself when inside).
  virtual Vector3 ClosestPoint(Vector3 p) const = 0;
  // World-space axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;

  Rigidbody* attachedRigidbody() const;  // the rigid body on this object or a parent

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sky

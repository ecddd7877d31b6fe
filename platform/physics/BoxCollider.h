#pragma once
#include "platform/physics/Collider.h"

namespace sky {

// A box in the object's local space; rotation and scale of the transform make it an oriented box.
class BoxCollider : public Collider {
 public:
  Vector3 center{0};
  Vector3 size{1};

  std::optional<ColliderHit> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
  Bounds bounds() const override;
};

}  // namespace sky

#pragma once
#include "platform/physics/Collider.h"

namespace sky {

// A sphere in the object's local space. Its world radius is radius times the largest axis of the
// transform's scale (a sphere stays a sphere under non-uniform scale).
class SphereCollider : public Collider {
 public:
  Vector3 center{0};
  float radius = 0.5f;

  Vector3 worldCenter() const;
  float worldRadius() const;

  std::optional<ColliderHit> IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
  Bounds bounds() const override;
};

}  // namespace sky

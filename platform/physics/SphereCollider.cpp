/*
 * Implements the sphere's ray, nearest-point and bounds queries in world space. Each one derives
 * the centre and radius from the transform when called, so moving or scaling the object needs no
 * update here.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace sky {

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
  const Vector3 scale = glm::abs(transform().lossyScale());
  // Absolute values keep mirrored scales valid: radius 0.5 under scale (1, -3, 2) gives 1.5.
  return std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
}

std::optional<ColliderHit> SphereCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  if (r <= 0) return std::nullopt;
  const Vector3 oc = origin - c;
  const float b = glm::dot(oc, direction);
  const float startOutside = glm::dot(oc, oc) - r * r;
  if (startOutside < 0) return std::nullopt;  // starts inside: no hit on this sphere
  const float discriminant = b * b - startOutside;
  if (discriminant < 0) return std::nullopt;
  // The smaller root is the entry point. For radius 1 at the origin, a ray from (0, 0, -3) along
  // +z has b = -3 and discriminant 9 - 8 = 1, so t = 2.
  const float t = -b - std::sqrt(discriminant);
  // A negative t means the sphere lies behind the ray.
  if (t < 0 || t > maxDistance) return std::nullopt;
  const Vector3 point = origin + direction * t;
  return ColliderHit{t, point, (point - c) / r};
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
  const Vector3 c = worldCenter();
  const Vector3 offset = p - c;
  const float distance = glm::length(offset);
  const float r = worldRadius();
  if (distance <= r) return p;
  return c + offset * (r / distance);
}

Bounds SphereCollider::bounds() const { return Bounds{worldCenter(), Vector3(2 * worldRadius())}; }

}  // namespace sky

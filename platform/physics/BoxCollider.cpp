#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"

namespace sky {
namespace {
constexpr float kDegenerate = 1e-12f;

// Entry and exit of the ray along one slab -half..half of a local axis; false when it misses the slab.
bool ClipSlab(float origin, float direction, float half, float& tEnter, float& tExit, int axis, int& enterAxis) {
  if (std::fabs(direction) < 1e-20f) return origin >= -half && origin <= half;
  float t0 = (-half - origin) / direction;
  float t1 = (half - origin) / direction;
  if (t0 > t1) std::swap(t0, t1);
  if (t0 > tEnter) {
    tEnter = t0;
    enterAxis = axis;
  }
  if (t1 < tExit) tExit = t1;
  return tEnter <= tExit;
}

Matrix4 BoxToWorld(const BoxCollider& box) {
  return glm::translate(box.transform().localToWorldMatrix(), box.center);
}
}  // namespace

std::optional<ColliderHit> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
  const Matrix4 toWorld = BoxToWorld(*this);
  if (std::fabs(glm::determinant(glm::mat3(toWorld))) < kDegenerate) return std::nullopt;  // scaled to nothing
  const Matrix4 toLocal = glm::inverse(toWorld);
  // The map is affine, so the ray parameter in box space is the world distance along the unit direction.
  const Vector3 o = Vector3(toLocal * Vector4(origin, 1));
  const Vector3 d = Vector3(toLocal * Vector4(direction, 0));
  const Vector3 half = glm::abs(size) * 0.5f;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis)
    if (!ClipSlab(o[axis], d[axis], half[axis], tEnter, tExit, axis, enterAxis)) return std::nullopt;
  // tEnter < 0: the ray starts inside (or past) the box, which it therefore does not hit.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
  Vector3 localNormal(0);
  localNormal[enterAxis] = d[enterAxis] > 0 ? -1.f : 1.f;
  const Vector3 normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
  return ColliderHit{tEnter, origin + direction * tEnter, normal};
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
  // Walks the box's own axes from its centre; exact for rotated and scaled boxes (a box under a
  // non-uniformly scaled, rotated parent is sheared and treated as the box of its axes).
  const Matrix4 toWorld = BoxToWorld(*this);
  const Vector3 centre = Vector3(toWorld[3]);
  const Vector3 half = glm::abs(size) * 0.5f;
  Vector3 result = centre;
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 column = Vector3(toWorld[axis]);
    const float length = glm::length(column);
    if (length < 1e-12f) continue;
    const Vector3 unit = column / length;
    const float extent = half[axis] * length;
    result += unit * std::clamp(glm::dot(p - centre, unit), -extent, extent);
  }
  return result;
}

Bounds BoxCollider::bounds() const {
  const Matrix4 toWorld = BoxToWorld(*this);
  const Vector3 half = glm::abs(size) * 0.5f;
  Vector3 extent(0);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vector3(toWorld[axis])) * half[axis];
  return Bounds{Vector3(toWorld[3]), extent * 2.f};
}

}  // namespace sky

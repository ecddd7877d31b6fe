#pragma once
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace sky {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;    // valid for the current frame
  Transform* transform = nullptr;  // the collider's object's transform
};

// Queries against the enabled colliders of active objects in the current engine. Colliders stay
// visible to queries until their object is really freed at the end of the frame it was destroyed in.
struct Physics {
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static Vector3 gravity;              // (0, -9.81, 0)
  static bool queriesHitTriggers;      // true: triggers are hit by ray casts and overlaps
  static float maximumDeltaTime;       // rigid bodies never step further than this in one frame

  // The nearest hit of the ray (its direction need not be unit length; a zero direction hits nothing)
  // on a collider whose object's layer is in the mask. A ray that starts inside a collider does not hit it.
  static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = Infinity, LayerMask mask = LayerMask::All);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask mask = LayerMask::All);
  // Every hit of the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Ray ray, float maxDistance = Infinity, LayerMask mask = LayerMask::All);
  // Colliders that touch or lie within the sphere.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All);
};

}  // namespace sky

/*
 * Answers ray and sphere queries by testing each registered collider in turn, with no spatial
 * index, so the cost grows with the number of enabled colliders. Both ray queries go through
 * CastRay, which filters by trigger setting and layer, and differ only in what their visitor
 * keeps. The colliders belong to their objects; results only point at them.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {

Vector3 Physics::gravity{0, -9.81f, 0};
bool Physics::queriesHitTriggers = true;
float Physics::maximumDeltaTime = 1.f / 3.f;

namespace {
// Null when no engine is current; the queries then find nothing.
const std::vector<Collider*>* RegisteredColliders() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().System<PhysicsWorld>().colliders();
}

bool Selectable(const Collider& collider, LayerMask mask) {
  if (collider.isTrigger && !Physics::queriesHitTriggers) return false;
  return mask.Contains(collider.gameObject().layer);
}

// Calls visit(collider, hit) for every collider the ray hits within maxDistance.
template <class Visit>
void CastRay(Ray ray, float maxDistance, LayerMask mask, Visit visit) {
  const float length = glm::length(ray.direction);
  // The comparisons are negated so that NaN is rejected along with zero lengths and negative
  // distances.
  if (!(length > 0) || !(maxDistance >= 0)) return;
  // IntersectRay needs a unit direction. Normalising also keeps distances in world units:
  // direction (0, 0, 2) with maxDistance 5 reaches 5 units, not 10.
  const Vector3 direction = ray.direction / length;
  const auto* colliders = RegisteredColliders();
  if (!colliders) return;
  for (Collider* collider : *colliders)
    if (Selectable(*collider, mask))
      if (auto hit = collider->IntersectRay(ray.origin, direction, maxDistance)) visit(*collider, *hit);
}

RaycastHit ToRaycastHit(Collider& collider, const ColliderHit& hit) {
  return RaycastHit{hit.point, hit.normal, hit.distance, &collider, &collider.transform()};
}
}  // namespace

bool Physics::Raycast(Ray ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  bool found = false;
  CastRay(ray, maxDistance, mask, [&](Collider& collider, const ColliderHit& candidate) {
    if (found && candidate.distance >= hit.distance) return;  // ties keep the earlier-enabled collider
    hit = ToRaycastHit(collider, candidate);
    found = true;
  });
  return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, LayerMask mask) {
  std::vector<RaycastHit> hits;
  CastRay(ray, maxDistance, mask,
          [&](Collider& collider, const ColliderHit& hit) { hits.push_back(ToRaycastHit(collider, hit)); });
  // Stable, so hits at equal distance stay in the order their colliders were enabled.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask) {
  std::vector<Collider*> found;
  const auto* colliders = RegisteredColliders();
  if (!colliders || !(radius >= 0)) return found;
  for (Collider* collider : *colliders) {
    if (!Selectable(*collider, mask)) continue;
    const Vector3 nearest = collider->ClosestPoint(center);
    // Squared lengths avoid a square root. A centre inside a collider is its own nearest point, so
    // even radius 0 finds that collider.
    if (glm::dot(nearest - center, nearest - center) <= radius * radius) found.push_back(collider);
  }
  return found;
}

}  // namespace sky

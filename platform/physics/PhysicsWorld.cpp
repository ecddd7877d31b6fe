/*
 * Keeps the lists of enabled colliders and bodies, without owning them, and steps the bodies in
 * the LateUpdate stage. Adding twice or removing an absent item has no effect, and removal keeps
 * the order of the rest.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace sky {
namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
}  // namespace

void PhysicsWorld::Add(Collider& collider) { AddOnce(colliders_, collider); }
void PhysicsWorld::Remove(Collider& collider) { RemoveItem(colliders_, collider); }
void PhysicsWorld::Add(Rigidbody& body) { AddOnce(bodies_, body); }
void PhysicsWorld::Remove(Rigidbody& body) { RemoveItem(bodies_, body); }

void PhysicsWorld::OnStage(FrameStage stage) {
  if (stage != FrameStage::LateUpdate) return;
  const float dt = std::min(Time::deltaTime, Physics::maximumDeltaTime);
  if (dt <= 0) return;
  auto bodies = bodies_;  // a body may be disabled by another's step
  // The copy is checked against the live list before each call, so a body removed by an earlier
  // step is never dereferenced. One added meanwhile waits for the next frame.
  for (Rigidbody* body : bodies)
    if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) body->Step(dt);
}

}  // namespace sky

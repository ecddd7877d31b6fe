#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace sky {

class Collider;
class Engine;
class Rigidbody;

// The engine's physics registry: the colliders and rigid bodies that are enabled on active objects,
// in the order they were enabled. It steps the rigid bodies once per frame, after the components' updates.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine&) {}

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }

  void OnStage(FrameStage stage) override;

 private:
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
};

}  // namespace sky

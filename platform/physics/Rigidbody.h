#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

enum class ForceMode {
  Force,           // mass-dependent, acts over the next step: dv = F / m * dt
  Acceleration,    // mass-independent, over the next step: dv = F * dt
  Impulse,         // mass-dependent, at once: dv = F / m
  VelocityChange,  // mass-independent, at once: dv = F
};

// A body the physics step moves every frame (game time): gravity, pushes and drag change its velocity,
// the velocity moves its transform. There is no collision response; kinematic bodies are not moved.
class Rigidbody : public Component {
 public:
  float mass = 1;
  Vector3 velocity{0};
  Vector3 angularVelocity{0};  // world axis times radians per second
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0;
  float angularDrag = 0.05f;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // The usual explosion push: none beyond radius from the centre (measured to the nearest point of the
  // body's colliders, else its position); within it the push falls off linearly from the full force at the
  // centre to zero at the radius (radius 0: full force everywhere). Its direction points from the centre,
  // lowered by upwardsModifier, to that nearest point, so a positive modifier lifts the body.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // One step of dt seconds: applies pending pushes, gravity and drag, then moves the transform.
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 pendingForce_{0};   // per second, mass already divided out
  Vector3 pendingTorque_{0};
};

}  // namespace sky

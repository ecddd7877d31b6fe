/*
 * Turns pushes into velocity changes and integrates velocity into the transform. Force and
 * Acceleration pushes gather in the pending fields until Step uses and clears them, while Impulse
 * and VelocityChange alter the velocity at once. PhysicsWorld calls Step for the bodies that
 * OnEnable registered with it.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {
namespace {
// Zero, negative and NaN masses all become 1e-7, so the divisions stay finite for ordinary forces.
float SafeMass(float mass) { return mass > 1e-7f ? mass : 1e-7f; }

// The point of the body's colliders nearest to p; the body's position when it has none.
Vector3 NearestPointOfBody(const Rigidbody& body, Vector3 p) {
  Vector3 best = body.transform().position();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
    // Skips colliders that belong to another body further down the hierarchy.
    if (!collider->isActiveAndEnabled() || collider->attachedRigidbody() != &body) continue;
    const Vector3 nearest = collider->ClosestPoint(p);
    const float distance = glm::length(nearest - p);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = nearest;
    }
  }
  return best;
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    // What is stored is an acceleration: force 10 on mass 2 adds 5, which a step of 0.02 s turns
    // into a velocity change of 0.1.
    case ForceMode::Force: pendingForce_ += force / SafeMass(mass); break;
    case ForceMode::Acceleration: pendingForce_ += force; break;
    case ForceMode::Impulse: velocity += force / SafeMass(mass); break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

// Bodies turn as a unit solid of their mass: torque / mass is the change of angular velocity.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque / SafeMass(mass); break;
    case ForceMode::Acceleration: pendingTorque_ += torque; break;
    case ForceMode::Impulse: angularVelocity += torque / SafeMass(mass); break;
    case ForceMode::VelocityChange: angularVelocity += torque; break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
  const Vector3 point = NearestPointOfBody(*this, center);
  const float distance = glm::length(point - center);
  if (radius > 0 && distance > radius) return;
  // At distance 2 with radius 8 the push keeps 0.75 of its force.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Only the direction uses the lowered centre; the falloff above is measured from the real one.
  Vector3 direction = point - (center - Vec3::up * upwardsModifier);
  const float length = glm::length(direction);
  if (length < 1e-6f) return;  // at the very centre there is no direction to push in
  const Vector3 push = direction / length * (force * falloff);
  AddForce(push, mode);
  // Off-centre pushes also turn the body.
  const Vector3 lever = point - transform().position();
  // The lever is zero when the nearest point is the body's own position, as for a body without
  // colliders, and then nothing turns it.
  if (glm::dot(lever, lever) > 1e-12f) AddTorque(glm::cross(lever, push), mode);
}

void Rigidbody::Step(float dt) {
  if (isKinematic) {
    // Pushes gathered while kinematic are dropped, or they would all act at once when the body is
    // released.
    pendingForce_ = pendingTorque_ = Vector3(0);
    return;
  }
  velocity += pendingForce_ * dt;
  angularVelocity += pendingTorque_ * dt;
  pendingForce_ = pendingTorque_ = Vector3(0);
  if (useGravity) velocity += Physics::gravity * dt;
  // Dividing by 1 + drag * dt slows the body without ever reversing it, however long the step:
  // drag 2 over 0.5 s halves the velocity.
  velocity *= 1 / (1 + std::fmax(drag, 0.f) * dt);
  angularVelocity *= 1 / (1 + std::fmax(angularDrag, 0.f) * dt);

  Transform& t = transform();
  // Uses the velocity just updated, so this step's pushes and gravity already move the body.
  t.SetPosition(t.position() + velocity * dt);
  const float speed = glm::length(angularVelocity);
  // Multiplying on the left turns about a world axis. The threshold avoids dividing by a zero
  // speed.
  if (speed > 1e-7f) t.SetRotation(glm::angleAxis(speed * dt, angularVelocity / speed) * t.rotation());
}

void Rigidbody::OnEnable() { gameObject().engine().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() { gameObject().engine().System<PhysicsWorld>().Remove(*this); }

}  // namespace sky

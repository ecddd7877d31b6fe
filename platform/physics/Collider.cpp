/*
 * Keeps the engine's PhysicsWorld informed: a collider is added when enabled and removed when
 * disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sky {

// Searched anew on each call, so a changed parent is noticed.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { gameObject().engine().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() { gameObject().engine().System<PhysicsWorld>().Remove(*this); }

}  // namespace sky

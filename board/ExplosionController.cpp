/*
 * Runs the burst once, in Start: it gathers the colliders overlapping a sphere around the effect
 * and repaints, pushes and shrinks those attached to a rigid body.
 */
#include "board/ExplosionController.h"

#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace sky {

void ExplosionController::Start() {
  const Vector3 centre = transform().position();
  const Board* board = Board::Instance.get();
  for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
    Rigidbody* body = collider->attachedRigidbody();
    if (!body) continue;
    // Without a board or a fracture material the fragment keeps its own look but is still thrown
    // and shrunk.
    if (auto* renderer = collider->GetComponent<MeshRenderer>(); renderer && board && board->materialFracture)
      renderer->SetSharedMaterial(board->materialFracture);
    body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
    Tweens::Scale(collider->transform(), Vector3(0), kShrinkSeconds);
  }
}

}  // namespace sky

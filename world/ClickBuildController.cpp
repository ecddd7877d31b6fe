/*
 * Opens a landmark's information panel when its model is tapped. Update records at pointer down
 * whether the press hit the model and where, then decides at release from the distance travelled.
 * It shares the map's swipe threshold, so a drag of 100 pixels is left to the map while one of 99
 * is a tap.
 */
#include "world/ClickBuildController.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "world/BuildInfo.h"
#include "world/LevelController.h"

namespace sky {

void ClickBuildController::Update() {
  if (Input::GetPointerDown()) {
    pressedOn_ = isPressedOn();
    pressedAt_ = Input::pointerPosition();
  }
  // The flag is cleared at each release, so a later release cannot reuse an old press.
  if (!Input::GetPointerUp() || !std::exchange(pressedOn_, false)) return;
  const Vector3 releasedAt = Input::pointerPosition();
  const Vector2 drag{releasedAt.x - pressedAt_.x, releasedAt.y - pressedAt_.y};
  if (glm::length(drag) >= LevelController::kSwipePixels) return;  // the globe turned
  if (BuildInfo* info = BuildInfo::Instance.get())
    info->GetInfo(KeyName, KeyDescription, StartRotation, SceneName, Countfloor, IdBuild);
}

// The nearest thing under the pointer is this model (or a part of it), and no widget lies over it.
bool ClickBuildController::isPressedOn() const {
  const Camera* camera = Camera::main.get();
  if (!camera) return false;
  const Vector3 pointer = Input::pointerPosition();
  if (EventSystem::current().IsPointerOverUI({pointer.x, pointer.y})) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(pointer), hit, Physics::Infinity, mask) || !hit.collider) return false;
  // The collider may sit on a child object, so its parents are searched too.
  for (const Transform* t = &hit.collider->transform(); t; t = t->parent())
    if (&t->gameObject() == &gameObject()) return true;
  return false;
}

}  // namespace sky

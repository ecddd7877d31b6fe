/*
 * Turns the queue of pointer events into the state of one frame, during the Input stage. The
 * static Input functions read that state from the current engine's InputSystem, or add to its
 * queue.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace sky {

void InputSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  // Down and up last one frame; pointerHeld carries over until a release is applied.
  pointerDown = pointerUp = false;
  // Back keys queued several times before a frame count as one.
  backKeyDown = std::exchange(backQueued_, false);
  while (!queue_.empty()) {
    PointerEvent e = queue_.front();
    if (e.type == PointerEvent::Type::Move) {
      position = e.position;
      device = e.device;
      queue_.pop_front();
      continue;
    }
    if (e.type == PointerEvent::Type::Press && pointerHeld) {  // a release was lost: start afresh
      queue_.pop_front();
      continue;
    }
    // A release with no press before it is dropped without moving the pointer or using up the
    // frame.
    if (e.type == PointerEvent::Type::Release && !pointerHeld) {
      queue_.pop_front();
      continue;
    }
    position = e.position;
    device = e.device;
    queue_.pop_front();
    if (e.type == PointerEvent::Type::Press) {
      pointerDown = pointerHeld = true;
    } else {
      pointerUp = true;
      pointerHeld = false;
    }
    // Press, Move, Release queued together: frame 1 applies the press, frame 2 the move and the
    // release.
    break;  // one press or release per frame
  }
}

namespace {
InputSystem& System() { return Engine::Current().System<InputSystem>(); }
}  // namespace

bool Input::GetPointerDown() { return System().pointerDown; }
bool Input::GetPointer() { return System().pointerHeld; }
bool Input::GetPointerUp() { return System().pointerUp; }
Vector3 Input::pointerPosition() { return Vector3(System().position, 0); }
bool Input::BackKeyDown() { return System().backKeyDown; }
bool Input::PointerIsMouse() { return System().device == PointerEvent::Device::Mouse; }
void Input::QueuePointer(PointerEvent::Type type, Vector2 position, PointerEvent::Device device) {
  System().Queue({type, position, device});
}
void Input::QueueBackKey() { System().QueueBackKey(); }

}  // namespace sky

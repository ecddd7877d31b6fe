#pragma once
#include <deque>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace sky {

class Engine;

// One pointer event from a backend, in screen pixels with the origin at the bottom left, and what made it: a finger
// hides what it touches, a mouse cursor does not.
struct PointerEvent {
  enum class Type { Press, Move, Release };
  enum class Device { Touch, Mouse };
  Type type = Type::Move;
  Vector2 position{0};
  Device device = Device::Touch;
};

// Applies the backend's queued events at the start of each frame. A press or a release takes a frame
// of its own, so a press and release queued together are still seen as two frames; moves in between
// are folded into the frame that follows them.
class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine&) {}
  void OnStage(FrameStage stage) override;

  void Queue(PointerEvent event) { queue_.push_back(event); }
  void QueueBackKey() { backQueued_ = true; }
  bool hasQueuedEvents() const { return !queue_.empty() || backQueued_; }

  bool pointerDown = false;  // pressed this frame
  bool pointerHeld = false;  // held down (including the frame of the press)
  bool pointerUp = false;    // released this frame
  bool backKeyDown = false;
  Vector2 position{0};
  PointerEvent::Device device = PointerEvent::Device::Touch;  // of the last event applied

 private:
  std::deque<PointerEvent> queue_;
  bool backQueued_ = false;
};

// What game code reads: the pointer (mouse or first touch) and the back key of the current engine.
struct Input {
  static bool GetPointerDown();
  static bool GetPointer();
  static bool GetPointerUp();
  static Vector3 pointerPosition();
  static bool BackKeyDown();
  // The pointer is a mouse (its last event came from one), not a finger.
  static bool PointerIsMouse();

  // Fed by backends and the scenario runner.
  static void QueuePointer(PointerEvent::Type type, Vector2 position,
                           PointerEvent::Device device = PointerEvent::Device::Touch);
  static void QueueBackKey();
};

}  // namespace sky

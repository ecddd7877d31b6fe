#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace sky {

class Engine;
class GlWindow;

// Turns SDL events into the engine's input and lifecycle: the mouse and the first finger feed the
// pointer (screen pixels, origin bottom-left), Escape and the Android back key are the back key, typed
// text goes to the focused input field, focus loss and minimising pause the engine, closing quits it.
class DesktopEvents {
 public:
  DesktopEvents(Engine& engine, GlWindow& window) : engine_(engine), window_(window) {}

  // Handles every waiting event. Returns false once the window was closed.
  bool Poll();
  // Waits up to timeoutMs for an event (while paused), then handles what came.
  bool WaitAndPoll(int timeoutMs);
  void Handle(const SDL_Event& event);

  bool closed() const { return closed_; }
  bool resized() { bool r = resized_; resized_ = false; return r; }

 private:
  void HandleWindowEvent(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void Pointer(int type, float windowX, float windowY);
  void Finger(int type, float normalizedX, float normalizedY);
  void QueueInColumn(int type, Vector2 drawablePoint, int drawableWidth, int drawableHeight, PointerEvent::Device device);
  void UpdateTextInput();

  Engine& engine_;
  GlWindow& window_;
  std::int64_t activeFinger_ = -1;  // the touch that drives the pointer
  bool mouseDown_ = false;
  bool closed_ = false;
  bool resized_ = false;
  bool minimised_ = false;
  bool focused_ = true;
};

}  // namespace sky

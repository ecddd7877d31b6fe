#pragma once
#include <string>

#include "platform/input/Input.h"

namespace sky {

class Engine;

// The page's input and lifecycle for the engine: the mouse and the first finger on the canvas feed the pointer (canvas
// pixels, origin bottom-left), Escape and the browser's back are the back key, typed keys go to the focused input
// field, the page hidden or the window blurred pauses the engine. The first tap or key calls `onFirstGesture` (sound
// may only start inside one). Touches and mouse presses on the canvas do not scroll, zoom or select on the page.
class WebEvents {
 public:
  WebEvents(Engine& engine, std::string canvas, void (*onFirstGesture)());
  WebEvents(const WebEvents&) = delete;
  WebEvents& operator=(const WebEvents&) = delete;

  // Canvas pixels of a point given in CSS pixels of the page's viewport.
  void ToScreen(double clientX, double clientY, float& x, float& y) const;
  void Pointer(int type, double clientX, double clientY, PointerEvent::Device device = PointerEvent::Device::Touch);
  void Gesture();
  void SetHidden(bool hidden);
  void SetFocused(bool focused);
  void BackKey();
  Engine& engine() { return engine_; }
  const std::string& canvas() const { return canvas_; }

  long activeTouch = -1;  // the finger that drives the pointer
  bool mouseDown = false;

 private:
  void UpdatePause();

  Engine& engine_;
  std::string canvas_;
  void (*onFirstGesture_)();
  bool gestured_ = false;
  bool hidden_ = false;
  bool focused_ = true;
};

}  // namespace sky

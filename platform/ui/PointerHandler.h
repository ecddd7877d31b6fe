#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

// What a handler is told about the pointer, in screen pixels.
struct PointerEventData {
  Vector2 position{0};
  Vector2 pressPosition{0};
  Vector2 delta{0};  // movement since the previous frame
};

// Base of the components that take pointer events from the EventSystem. The EventSystem hit-tests the
// graphics, then walks up from the object hit to the first handler that takes presses (for press,
// release and click) and, separately, to the first that takes drags. A click is a press and a release
// over the same press handler; it is cancelled when a different handler (a scroll view around a button)
// takes the drag. Game code may derive from it to react to raw presses.
class PointerHandler : public Component {
 public:
  virtual bool handlesPress() const { return false; }
  virtual bool handlesDrag() const { return false; }
  // False: the drag starts on the press itself (sliders), not after the pointer moved a few pixels.
  virtual bool useDragThreshold() const { return true; }

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnSelect() {}    // became the selected object (an input field takes the keyboard)
  virtual void OnDeselect() {}  // another object (or none) was selected
};

}  // namespace sky

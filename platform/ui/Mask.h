#pragma once
#include "platform/core/Component.h"

namespace sky {

// Clips the drawing and the hit test of everything below this object to its rectangle (the axis-aligned
// screen bounds). A scroll view's viewport carries one. Nested clips intersect.
class RectMask2D : public Component {};

// The same rectangular clip, for a viewport with an Image; showMaskGraphic false hides that image
// (it still takes hits, so a press on the empty part of the viewport still drags the view).
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace sky

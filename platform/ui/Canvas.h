#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

// Root of a screen-space overlay UI. Its widgets are laid out in canvas units, which a scale factor
// turns into screen pixels: the reference resolution is stretched to the screen by matching its width
// (matchWidthOrHeight 0), its height (1) or a blend in between (logarithmic, so 0.5 is the geometric mean).
// The canvas covers the whole screen; a canvas nested under another UI object still lays out from the
// screen and keeps its own sort order. Higher sortingOrder draws on top and is hit first.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  void Awake() override;  // makes sure the engine has an EventSystem, so the widgets take the pointer

  float scaleFactor() const;
  Vector2 size() const;  // the screen in canvas units
};

}  // namespace sky

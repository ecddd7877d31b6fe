/*
 * Works out the scale between canvas units and pixels from the current screen size at each call.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace sky {

void Canvas::Awake() { gameObject().engine().System<EventSystem>(); }

float Canvas::scaleFactor() const {
  // Without a usable reference size, one unit is one pixel.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  // Width ratio 2 and height ratio 1 blended at 0.5 give 2^0.5, about 1.41.
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

}  // namespace sky

#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/Screen.h"

namespace sky {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logWidth = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
  return Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
}

}  // namespace sky

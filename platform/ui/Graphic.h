#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class Canvas;
class RectTransform;
class Selectable;

// Base of every drawn widget: a colour and whether the pointer can hit it. The drawn colour is the
// colour times the tint of the Selectable that drives this graphic (pressed, disabled) and the alpha of
// the canvas groups above it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Color drawColor() const;
  float groupAlpha() const;  // product of the CanvasGroup alphas above (and on) this object

  // The Selectable whose state tints this graphic (set by the Selectable).
  void SetTintSource(Selectable* source);

 private:
  Ref<Selectable> tintSource_;
};

}  // namespace sky

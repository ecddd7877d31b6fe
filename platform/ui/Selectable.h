#pragma once
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace sky {

class Graphic;

// Tints of a Selectable's target graphic per state (multiplied with the graphic's own colour).
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
};

enum class SelectionState { Normal, Pressed, Disabled };

// Base of the controls (button, toggle, slider, input field): the interactable switch, the pressed
// state and the colour tint of the target graphic (by default the Graphic on the same object).
// A control is interactable when `interactable` is set and no CanvasGroup above forbids it.
class Selectable : public PointerHandler {
 public:
  bool interactable = true;
  ColorBlock colors;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);

  bool IsInteractable() const;
  SelectionState currentState() const;
  Color tintColor() const;  // of the current state, times the multiplier
  bool isPressed() const { return pressed_; }

  bool handlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void Awake() override;
  void OnDisable() override;

 protected:
  void ClearPressed() { pressed_ = false; }

 private:
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace sky

/*
 * Flips a stored flag on click, switches the check graphic to match and then notifies listeners,
 * who therefore see the new state; setting the same value again does nothing.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace sky {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.get()) check->SetEnabled(isOn_);
}

}  // namespace sky

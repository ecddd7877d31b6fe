/*
 * Turns a pointer click or a call from code into onClick.
 */
#include "platform/ui/Button.h"

namespace sky {

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace sky

/*
 * Works out a control's state on demand from its own switch, the CanvasGroups on it and above it,
 * and the pressed flag that pointer events set and clear, then turns that state into a tint. The
 * press is the one part that is stored, so a changed group or switch counts from the next query
 * on.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace sky {

void Selectable::Awake() {
  if (!targetGraphic_) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic is released first, or it would keep this control as its tint source.
  if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->SetTintSource(nullptr);
  targetGraphic_ = graphic;
  if (graphic) graphic->SetTintSource(this);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    // Ends the climb after this group's own flag was tested, so groups higher up cannot disable
    // the control.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::tintColor() const {
  Color c = colors.normalColor;
  if (currentState() == SelectionState::Disabled) c = colors.disabledColor;
  if (currentState() == SelectionState::Pressed) c = colors.pressedColor;
  const float m = colors.colorMultiplier;
  // Each channel is capped at 1: 0.784 with a multiplier of 2 gives 1.568, which becomes 1.
  return {std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m), std::min(1.f, c.a * m)};
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace sky

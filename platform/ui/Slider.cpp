/*
 * Keeps a value inside a range and mirrors it into the anchors of the fill and the handle. Changes
 * of value, range or rounding all go through Set, which clamps, stores, refreshes the visuals and
 * only then notifies, so a listener finds the new value and layout in place. Presses and drags
 * become a 0..1 fraction of the track and take the same route.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

// A value that is not a number (a fraction 0 / 0) reads as the minimum rather than poisoning the slider.
float Slider::Clamp(float v) const {
  // The ends may come in reverse order; they are sorted because std::clamp needs lo <= hi.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  // Compared after clamping, so setting 5 on a 0..1 slider that already stands at 1 stays silent.
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  // Also works for a range that runs downwards: 7.5 in 10..0 gives -2.5 / -10 = 0.25.
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float t = normalizedValue();
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill hangs from the far end: t = 0.25 spans 0.75 to 1 instead of 0 to 0.25.
    fill->anchorMin[axis] = reversed ? 1 - t : 0;
    fill->anchorMax[axis] = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
}

RectTransform* Slider::trackRect() const {
  if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
  if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
  return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  RectTransform* track = trackRect();
  if (!track) return;
  const int axis = AxisOf(direction);
  Rect r = track->rect();
  // A track without length on this axis has no fraction to offer and would mean a division by
  // zero.
  if (r.size()[axis] <= 0) return;
  float t = (track->ScreenToLocalPoint(screenPoint)[axis] - r.min()[axis]) / r.size()[axis];
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  // The base call comes first, so listeners run by the new value already see the slider as
  // pressed.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace sky

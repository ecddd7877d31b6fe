/*
 * Scrolls a content rectangle by changing its anchoredPosition, during a drag and afterwards
 * through velocity. Drags, normalized positions and LateUpdate each work out a shift in view units
 * and pass it to MoveContent, which converts it and raises the event; CalculateOffset measures the
 * correction that a shift would need at the ends. No scroll position is stored for reading back:
 * it is measured from the current layout. LateUpdate samples the content's speed while dragging
 * with inertia on, and that speed drives the glide after release.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

// A critically damped spring towards target (the engine's usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

// How far the content follows a drag past its end: less and less, never more than the view size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize without reaching it: 100 units past the end of a 200 view give (1 - 1 /
  // 1.275) * 200, about 43.
  const float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -magnitude : magnitude;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport.get()) return view;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::viewBounds() const {
  RectTransform* view = viewRect();
  return view ? view->rect() : Rect{};
}

Rect ScrollRect::contentInView() const {
  RectTransform* view = viewRect();
  RectTransform* moved = content.get();
  if (!view || !moved) return {};
  auto corners = moved->GetScreenCorners();
  Vector2 lo = view->ScreenToLocalPoint(corners[0]), hi = lo;
  for (Vector2 c : corners) {
    Vector2 local = view->ScreenToLocalPoint(c);
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  return Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::CalculateOffset(Vector2 shift) const {
  Vector2 offset(0);
  if (movementType == ScrollMovementType::Unrestricted || !content) return offset;
  const Rect c = contentInView();
  const Rect v = viewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!AxisEnabled(axis)) continue;
    float lo = c.min()[axis] + shift[axis];
    float hi = c.max()[axis] + shift[axis];
    const float excess = v.size()[axis] - c.size()[axis];
    if (excess > 0) {  // content smaller than the view: it rests where its pivot puts it
      // Pads the range to the view's size, split by the pivot: a view of 100, content of 60 and
      // pivot 1 add all 40 below, which holds the content at the top.
      lo -= excess * content->pivot[axis];
      hi += excess * (1 - content->pivot[axis]);
    }
    if (lo > v.min()[axis])
      offset[axis] = v.min()[axis] - lo;
    else if (hi < v.max()[axis])
      offset[axis] = v.max()[axis] - hi;
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 shift) {
  RectTransform* moved = content.get();
  RectTransform* view = viewRect();
  if (!moved || !view) return;
  for (int axis = 0; axis < 2; ++axis)
    if (!AxisEnabled(axis)) shift[axis] = 0;
  if (shift == Vector2(0)) return;
  RectTransform* parent = moved->parentRect();
  const float parentScale = parent ? parent->pixelsPerUnit() : 1;
  if (parentScale <= 0) return;
  // View units become pixels, then the parent's units: at 2 pixels per view unit and 1 per parent
  // unit, a shift of 3 moves it 6.
  moved->anchoredPosition += shift * (view->pixelsPerUnit() / parentScale);
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  const Rect c = contentInView();
  const Rect v = viewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  if (hidden <= 0) return v.min()[axis] > c.min()[axis] + 0.001f ? 1.f : 0.f;
  // Content of 300 in a view of 100 hides 200; with its lower edge 50 below the view's, the
  // position is 0.25.
  return (v.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
  const Rect c = contentInView();
  const Rect v = viewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  if (hidden <= 0 || std::isnan(position)) return;  // nothing to scroll
  Vector2 shift(0);
  shift[axis] = (v.min()[axis] - position * hidden) - c.min()[axis];
  MoveContent(shift);
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalizedOnAxis(1, position); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalizedOnAxis(0, position); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content || !viewRect()) return;
  dragging_ = true;
  velocity_ = Vector2(0);
  // From the press, not from where the drag threshold was crossed: the content keeps under the finger.
  pointerStartLocal_ = viewRect()->ScreenToLocalPoint(data.pressPosition);
  contentStart_ = contentInView().min();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || !content || !viewRect()) return;
  const Vector2 pointerDelta = viewRect()->ScreenToLocalPoint(data.position) - pointerStartLocal_;
  // Measured from the drag's start rather than the last frame, so the rubber band's lag does not
  // build up.
  Vector2 shift = contentStart_ + pointerDelta - contentInView().min();
  const Vector2 offset = CalculateOffset(shift);
  shift += offset;
  if (movementType == ScrollMovementType::Elastic) {
    const Vector2 viewSize = viewBounds().size();
    // The offset has put the content exactly at its end; this gives back part of the overshoot, so
    // an asked shift of 150 with offset -100 and a view of 200 becomes about 93.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) shift[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  MoveContent(shift);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0);
}

void ScrollRect::LateUpdate() {
  const float dt = Time::unscaledDeltaTime;
  if (!content || !viewRect() || dt <= 0) return;
  const Vector2 offset = CalculateOffset(Vector2(0));
  if (!dragging_ && (offset != Vector2(0) || velocity_ != Vector2(0))) {
    Vector2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
      if (!AxisEnabled(axis)) {
        velocity_[axis] = 0;
      } else if (movementType == ScrollMovementType::Elastic && offset[axis] != 0) {
        // Springing from 0 to the offset yields this frame's step, since the offset is measured
        // anew from where the content now is.
        shift[axis] = SmoothDamp(0, offset[axis], velocity_[axis], elasticity, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
      } else if (inertia) {
        // The rate is per second, so frame length does not matter: at 0.135, one second leaves
        // 13.5% of the speed, in one step or sixty.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        shift[axis] = velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == ScrollMovementType::Clamped) {
      const Vector2 correction = CalculateOffset(shift);
      for (int axis = 0; axis < 2; ++axis)
        if (correction[axis] != 0) velocity_[axis] = 0;  // stopped at the end
      shift += correction;
    }
    MoveContent(shift);
  }
  const Vector2 position = contentInView().min();
  if (dragging_ && inertia) {
    const Vector2 dragVelocity = (position - previousPosition_) / dt;
    // Blends towards the latest speed, so a finger that rests before lifting lets the glide die
    // away; at dt 0.02 the weight is 0.2, from 0.1 on it is 1.
    velocity_ = glm::mix(velocity_, dragVelocity, std::min(1.f, dt * 10));
  }
  // Kept up to date without a drag too, so the first dragging frame does not count earlier
  // movement as speed.
  previousPosition_ = position;
}

}  // namespace sky

#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"

namespace sky {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A scroll view: dragging moves `content` inside `viewport` (which should carry a Mask or RectMask2D
// so the renderer and the hit test clip to it; null means this object's own rectangle).
// verticalNormalizedPosition is 0 with the content's bottom at the viewport's bottom and 1 with its top
// at the viewport's top. After a release the content glides on (inertia, slowed by decelerationRate
// per second) and, when dragged beyond its ends, springs back (Elastic) or never goes past them (Clamped).
class ScrollRect : public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;  // the normalized position, after every move

  Vector2 velocity() const { return velocity_; }  // viewport units per second
  void StopMovement() { velocity_ = Vector2(0); }
  bool isDragging() const { return dragging_; }

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

  bool handlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void OnEndDrag(const PointerEventData&) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  Rect contentInView() const;  // content rectangle in viewport local units
  Rect viewBounds() const;
  // The move that would bring the content, shifted by `shift`, back within its limits (viewport units).
  Vector2 CalculateOffset(Vector2 shift) const;
  void MoveContent(Vector2 shift);  // by viewport units, on the enabled axes
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float position);
  bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
  Vector2 pointerStartLocal_{0};
  Vector2 contentStart_{0};  // content's lower-left corner in viewport units when the drag began
  Vector2 previousPosition_{0};
  Vector2 velocity_{0};
  bool dragging_ = false;
};

}  // namespace sky

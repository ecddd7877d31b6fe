#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sky {

class Canvas;

// The anchored rectangle of a UI object, in the units of its canvas.
// The anchors are fractions of the parent's rectangle; with both anchors equal the size is sizeDelta,
// otherwise the anchors stretch the rectangle and sizeDelta is added to the stretched size. The pivot
// (fractions of the own rectangle) sits at the anchor reference point plus anchoredPosition.
// The object's Transform is honoured on top of the layout: localScale and localRotation turn the
// rectangle about its pivot (a scale tween on a panel scales everything in it) and localPosition.xy is
// an extra offset in the parent's units (keep it zero unless a transform tween moves the widget).
// The rectangle of a Canvas object is the whole screen, whatever its fields say.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The own rectangle in local units, relative to the pivot.
  Rect rect() const;
  // Local units (relative to the pivot) to screen pixels, through the parents and the canvas scale.
  Matrix4 localToScreenMatrix() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetScreenCorners() const;
  Rect screenRect() const;  // the axis-aligned bounds of the corners
  Vector2 screenCenter() const { return screenRect().center(); }
  // Screen pixels per local unit along y (canvas scale times the scales above and of this object).
  float pixelsPerUnit() const;
  Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

  Canvas* canvas() const;                 // the nearest canvas at or above this object
  RectTransform* parentRect() const;      // the nearest RectTransform above; null at a canvas
  // Fill the parent: anchors at its corners, no extra size, no offset.
  void StretchToParent() { StretchBetween({0, 0}, {1, 1}); }
  // Fill the band of the parent between two anchor corners, no extra size, no offset.
  void StretchBetween(Vector2 min, Vector2 max);

 private:
  Matrix4 ownLayoutMatrix() const;  // parent local units to own local units
};

}  // namespace sky

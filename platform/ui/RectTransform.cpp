/*
 * Turns anchors, pivot, offsets and the Transform into a rectangle and a local-to-screen matrix.
 * Both are computed on demand by walking up to the nearest canvas or RectTransform, which may in
 * turn ask its own parent, so a change above shows in the next call and deep trees cost more.
 * Corners, bounds, unit scale and the screen-to-local conversion all derive from that matrix.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace sky {
namespace {

// The frame a rectangle is laid out in: the parent's rectangle and its local-to-screen matrix.
struct LayoutFrame {
  Rect rect;
  Matrix4 toScreen{1};
};

Rect CanvasRect(const Canvas& canvas) {
  Vector2 size = canvas.size();
  // Centred on the origin, because the canvas matrix puts the origin at the screen centre: 800 by
  // 600 runs from -400, -300 to 400, 300.
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// Screen centre, then canvas units scaled to pixels.
Matrix4 CanvasToScreen(const Canvas& canvas) {
  Vector3 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0);
  return glm::scale(glm::translate(Matrix4(1), centre), Vector3(canvas.scaleFactor(), canvas.scaleFactor(), 1));
}

// The nearest object above that lays out its children: a canvas or a RectTransform.
LayoutFrame ParentFrame(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& above = t->gameObject();
    if (const Canvas* canvas = above.GetComponent<Canvas>()) return {CanvasRect(*canvas), CanvasToScreen(*canvas)};
    if (const RectTransform* rt = above.GetComponent<RectTransform>()) return {rt->rect(), rt->localToScreenMatrix()};
  }
  // With nothing above to lay it out, the parent is a zero rectangle at the screen origin, so
  // sizeDelta alone gives the size.
  return {};
}

// Must pick the same ancestor as ParentFrame; it spares the matrix work when only the rectangle is
// needed.
Rect ParentRect(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& above = t->gameObject();
    if (const Canvas* canvas = above.GetComponent<Canvas>()) return CanvasRect(*canvas);
    if (const RectTransform* rt = above.GetComponent<RectTransform>()) return rt->rect();
  }
  return {};
}

}  // namespace

Rect RectTransform::rect() const {
  if (const Canvas* own = GetComponent<Canvas>()) return CanvasRect(*own);
  // A parent 400 wide with anchors 0.25 and 0.75 and sizeDelta -20 gives 400 * 0.5 - 20 = 180; a
  // pivot of 0.5 then starts x at -90.
  Vector2 size = ParentRect(gameObject()).size() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Matrix4 RectTransform::ownLayoutMatrix() const {
  Rect parent = ParentRect(gameObject());
  Vector2 anchorReference = parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Transform& t = transform();
  Vector3 offset(anchorReference + anchoredPosition + Vector2(t.localPosition()), 0);
  Vector3 scale(t.localScale().x, t.localScale().y, 1);
  // Applied to a point from right to left: scale, rotation, then the move, so the first two act
  // about the pivot, which is the local origin.
  return glm::scale(glm::translate(Matrix4(1), offset) * glm::mat4_cast(t.localRotation()), scale);
}

Matrix4 RectTransform::localToScreenMatrix() const {
  if (const Canvas* own = GetComponent<Canvas>()) return CanvasToScreen(*own);
  return ParentFrame(gameObject()).toScreen * ownLayoutMatrix();
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
  Matrix4 m = localToScreenMatrix();
  Rect r = rect();
  auto at = [&m](float x, float y) { return Vector2(m * Vector4(x, y, 0, 1)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::screenRect() const {
  auto corners = GetScreenCorners();
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::MinMax(lo, hi);
}

float RectTransform::pixelsPerUnit() const { return glm::length(Vector2(localToScreenMatrix()[1])); }

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
  Matrix4 m = localToScreenMatrix();
  const glm::mat2 linear{Vector2(m[0]), Vector2(m[1])};
  // A zero scale on x or y has no inverse, so the result falls back to the pivot.
  if (glm::determinant(linear) == 0) return Vector2(0);
  return glm::inverse(linear) * (screenPoint - Vector2(m[3]));
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
  if (GetComponent<Canvas>()) return nullptr;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (RectTransform* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
  return nullptr;
}

void RectTransform::StretchBetween(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  sizeDelta = Vector2(0, 0);
  anchoredPosition = Vector2(0, 0);
}

}  // namespace sky

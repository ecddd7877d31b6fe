/*
 * Flattens the UI walk into a list of quads that carry their corners, clip, colour and hit flags,
 * and tests points against such a quad. Items hold raw pointers to graphics and canvases, so a
 * list must not outlive them.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiWalk.h"

namespace sky {
namespace {

bool HidesOwnGraphic(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  return mask && mask->enabled() && !mask->showMaskGraphic;
}

void AddGraphic(Graphic& graphic, const UiNode& node, bool visible, std::vector<UiDrawItem>& items) {
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  UiDrawItem item;
  item.graphic = &graphic;
  item.canvas = node.canvas;
  item.corners = rt->GetScreenCorners();
  item.screenRect = rt->screenRect();
  if (IsClippedAway(node, item.screenRect)) return;  // scrolled out of its viewport
  item.clipped = node.clipped;
  item.clipRect = node.clipRect;
  item.color = graphic.drawColor();
  item.visible = visible;
  item.blocksRaycasts = node.blocksRaycasts;
  items.push_back(item);
}

// Tells by its sign on which side of the line from a to b the point p lies: a = (0, 0), b = (0,
// 10), p = (5, 5) gives 0 * 5 - 10 * 5 = -50.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(const Engine& engine) {
  std::vector<UiDrawItem> items;
  WalkShownUi(engine, [&items](const UiNode& node) {
    // The walk also reports inactive objects, which must not be drawn or hit.
    if (!node.active) return;
    const bool visible = !HidesOwnGraphic(*node.object);
    for (Graphic* graphic : node.object->GetComponents<Graphic>())
      if (graphic->isActiveAndEnabled()) AddGraphic(*graphic, node, visible, items);
  });
  return items;
}

std::vector<UiDrawItem> CollectUiDrawList() { return CollectUiDrawList(Engine::Current()); }

bool UiItemContains(const UiDrawItem& item, Vector2 p) {
  if (item.clipped && !item.clipRect.Contains(p)) return false;
  const auto& c = item.corners;
  // Twice the signed area, from the two triangles on either side of a diagonal. Its sign is the
  // winding; zero is a flattened quad, which contains no point.
  const float area = Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3]);
  if (area == 0) return false;
  const float sign = area > 0 ? 1.f : -1.f;  // a mirrored (negative scale) quad winds the other way
  // The point is inside when no edge has it on the outer side; a point exactly on an edge gives 0
  // and counts as inside.
  for (int i = 0; i < 4; ++i)
    if (sign * Cross(c[i], c[(i + 1) % 4], p) < 0) return false;
  return true;
}

}  // namespace sky

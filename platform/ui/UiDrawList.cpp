#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

// What the walk carries down the hierarchy.
struct WalkState {
  bool clipped = false;
  Rect clipRect;
  bool blocksRaycasts = true;
};

void ApplyGroup(const GameObject& object, WalkState& state) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (!group || !group->enabled()) return;
  state.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : state.blocksRaycasts && group->blocksRaycasts;
}

bool HidesOwnGraphic(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  return mask && mask->enabled() && !mask->showMaskGraphic;
}

bool Clips(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  return (mask && mask->enabled()) || (rectMask && rectMask->enabled());
}

class DrawListWalk {
 public:
  explicit DrawListWalk(std::vector<UiDrawItem>& items) : items_(items) {}

  void Canvas(sky::Canvas& canvas) {
    canvas_ = &canvas;
    WalkState state;
    state.clipRect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Visit(canvas.gameObject(), state);
  }

 private:
  void Visit(GameObject& object, WalkState state) {
    if (!object.activeSelf() || object.isDestroying()) return;
    ApplyGroup(object, state);
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->isActiveAndEnabled()) Add(*graphic, state, !HidesOwnGraphic(object));
    if (Clips(object))
      if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        const Rect bounds = rt->screenRect();
        state.clipRect = state.clipped ? Rect::Intersect(state.clipRect, bounds) : bounds;
        state.clipped = true;
      }
    for (Transform* child : object.transform().children())
      if (!child->gameObject().GetComponent<sky::Canvas>()) Visit(child->gameObject(), state);  // drawn on its own
  }

  void Add(Graphic& graphic, const WalkState& state, bool visible) {
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    UiDrawItem item;
    item.graphic = &graphic;
    item.canvas = canvas_;
    item.corners = rt->GetScreenCorners();
    item.screenRect = rt->screenRect();
    item.clipped = state.clipped;
    item.clipRect = state.clipRect;
    if (state.clipped) {
      const Rect overlap = Rect::Intersect(item.screenRect, state.clipRect);
      if (overlap.width <= 0 || overlap.height <= 0) return;  // scrolled out of its viewport
    }
    item.color = graphic.drawColor();
    item.visible = visible;
    item.blocksRaycasts = state.blocksRaycasts;
    items_.push_back(item);
  }

  std::vector<UiDrawItem>& items_;
  sky::Canvas* canvas_ = nullptr;
};

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiDrawItem> items;
  DrawListWalk walk(items);
  for (Canvas* canvas : canvases) walk.Canvas(*canvas);
  return items;
}

std::vector<UiDrawItem> CollectUiDrawList() { return CollectUiDrawList(Engine::Current()); }

bool UiItemContains(const UiDrawItem& item, Vector2 p) {
  if (item.clipped && !item.clipRect.Contains(p)) return false;
  const auto& c = item.corners;
  const float area = Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3]);
  if (area == 0) return false;
  const float sign = area > 0 ? 1.f : -1.f;  // a mirrored (negative scale) quad winds the other way
  for (int i = 0; i < 4; ++i)
    if (sign * Cross(c[i], c[(i + 1) % 4], p) < 0) return false;
  return true;
}

}  // namespace sky

/*
 * Walks the enabled canvases in drawing order and hands each object it meets to a visitor,
 * together with the state inherited from its ancestors. That state travels in a UiNode passed by
 * value, so what one subtree adds does not reach its siblings. The order inside a step matters:
 * group flag, visit, then clip.
 */
#include "platform/ui/UiWalk.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

void ApplyGroup(const GameObject& object, UiNode& node) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (!group || !group->enabled()) return;
  // A blocking flag of false is passed down and cannot be undone below, except by a group that
  // ignores its parents: its own flag replaces the inherited one.
  node.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : node.blocksRaycasts && group->blocksRaycasts;
}

bool Clips(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  return (mask && mask->enabled()) || (rectMask && rectMask->enabled());
}

void ApplyClip(const GameObject& object, UiNode& node) {
  if (!Clips(object)) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return;
  const Rect bounds = rt->screenRect();
  // Nested masks can only narrow the clip: 0..100 inside 50..200 leaves 50..100.
  node.clipRect = node.clipped ? Rect::Intersect(node.clipRect, bounds) : bounds;
  node.clipped = true;
}

// `node` holds what the parent passes down.
void Visit(GameObject& object, UiNode node, const std::function<void(const UiNode&)>& visit) {
  if (object.isDestroying()) return;
  node.object = &object;
  node.active = object.activeSelf();
  ApplyGroup(object, node);
  visit(node);
  if (!node.active) return;
  // Applied after the visit, so a mask clips its children but not its own graphic.
  ApplyClip(object, node);
  // Children with a Canvas are skipped even when it is disabled; an enabled one is a root of its
  // own and would otherwise be visited twice.
  for (Transform* child : object.transform().children())
    if (!child->gameObject().GetComponent<Canvas>()) Visit(child->gameObject(), node, visit);
}

}  // namespace

void WalkShownUi(const Engine& engine, const std::function<void(const UiNode&)>& visit) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    // Starts afresh for nested canvases too, so masks and groups above them do not carry over.
    UiNode root;
    root.canvas = canvas;
    root.clipRect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Visit(canvas->gameObject(), root, visit);
  }
}

Rect VisiblePart(const UiNode& node, const Rect& screenRect) {
  return node.clipped ? Rect::Intersect(screenRect, node.clipRect) : screenRect;
}

bool IsClippedAway(const UiNode& node, const Rect& screenRect) {
  const Rect visible = VisiblePart(node, screenRect);
  // A rectangle that only touches the clip edge has no visible width or height and counts as
  // clipped away; without a clip the answer is false even for an empty rectangle.
  return node.clipped && (visible.width <= 0 || visible.height <= 0);
}

}  // namespace sky

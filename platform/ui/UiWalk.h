#pragma once
#include <functional>

#include "platform/ui/Rect.h"

namespace sky {

class Canvas;
class Engine;
class GameObject;

// One UI object as the walk meets it, with what its ancestors do to it.
struct UiNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  bool active = false;          // its own flag; an inactive object is met, its children are not
  bool clipped = false;         // a mask above clips it to clipRect
  Rect clipRect;                // screen pixels; the whole screen when not clipped
  bool blocksRaycasts = true;   // false under a CanvasGroup that lets the pointer through
};

// The one walk of what the UI shows; the draw list (so the renderer and the hit test) and the widget query
// are made from it. Canvases that are active and enabled, by ascending sortingOrder (equal orders in
// creation order); inside a canvas depth first, parents before children, earlier siblings first. Every
// object whose parent is shown is met; a nested canvas is walked on its own.
void WalkShownUi(const Engine& engine, const std::function<void(const UiNode&)>& visit);

// The part of a screen rectangle the node's clip leaves visible; zero size when it is clipped away.
Rect VisiblePart(const UiNode& node, const Rect& screenRect);
bool IsClippedAway(const UiNode& node, const Rect& screenRect);

}  // namespace sky

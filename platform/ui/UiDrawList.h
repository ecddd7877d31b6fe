#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sky {

class Canvas;
class Engine;
class Graphic;

// One graphic to draw, with everything the renderer needs worked out.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  std::array<Vector2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
  Rect screenRect;                   // bounds of the corners
  bool clipped = false;              // a mask above clips it to clipRect
  Rect clipRect;                     // screen pixels (scissor); the whole screen when not clipped
  Color color;                       // colour × selectable tint × canvas-group alpha
  bool visible = true;               // false: take hits, but draw nothing (a hidden mask graphic)
  bool blocksRaycasts = true;        // false under a CanvasGroup that lets the pointer through
};

// Every shown graphic of every enabled canvas, back to front, in the order of the UI walk (UiWalk.h):
// canvases by ascending sortingOrder, inside a canvas depth first. Only active objects with enabled graphics appear;
// items fully clipped away are left out. The renderer draws the list in order (scissor = clipRect when
// clipped); the hit test walks it backwards.
std::vector<UiDrawItem> CollectUiDrawList(const Engine& engine);
std::vector<UiDrawItem> CollectUiDrawList();  // of the current engine

// Whether a screen point is inside the item's quad and its clip.
bool UiItemContains(const UiDrawItem& item, Vector2 screenPoint);

}  // namespace sky

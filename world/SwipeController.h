#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

// Tells which of four directions a swipe went, for the world map's level turns.
class SwipeController : public Component {
 public:
  static inline Ref<SwipeController> Instance;

  void Awake() override { Instance = this; }

  // The larger of the two components decides; a tie or a zero vector counts as vertical (zero: Down).
  static DraggedDirection GetDragDirection(Vector2 dragVector);
};

}  // namespace sky

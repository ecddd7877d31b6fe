/*
 * Sorts a drag into four directions by its larger component, keeping no state: (3, -3) ties and
 * gives Down.
 */
#include "world/SwipeController.h"

#include <cmath>

namespace sky {

DraggedDirection SwipeController::GetDragDirection(Vector2 dragVector) {
  if (std::abs(dragVector.x) > std::abs(dragVector.y))
    return dragVector.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
  return dragVector.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
}

}  // namespace sky

/*
 * Checks how a drag vector is turned into one of four directions by its larger component.
 */
#include <gtest/gtest.h>

#include "world/SwipeController.h"

namespace sky {
namespace {

TEST(SwipeDirection, TheLargerComponentDecides) {
  struct Case {
    Vector2 drag;
    DraggedDirection direction;
  };
  // Equal components go to the vertical: {3, -3} is Down, and so is a drag of zero length.
  const Case cases[] = {{{3, -3}, DraggedDirection::Down}, {{-4, 3}, DraggedDirection::Left},
                        {{0, 0}, DraggedDirection::Down},  {{5, 1}, DraggedDirection::Right},
                        {{1, 5}, DraggedDirection::Up},    {{-150, -20}, DraggedDirection::Left}};
  for (const Case& c : cases)
    EXPECT_EQ(SwipeController::GetDragDirection(c.drag), c.direction) << c.drag.x << ", " << c.drag.y;
}

}  // namespace
}  // namespace sky

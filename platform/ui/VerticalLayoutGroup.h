#pragma once
#include "platform/core/Component.h"

namespace sky {

// Stacks the active children of its rectangle from the top down, `spacing` apart, each keeping its own height and
// stretched across the width, and grows its own height to hold them (a scroll view's content). Runs every
// LateUpdate, so rows added or hidden during a frame are in place before it is drawn.
class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  bool fitHeight = true;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace sky

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace sky {

struct WorldLayout;

// The tutorial's pointing hand: a hand of rounded blocks whose index finger points down at the cell to fill, bobbing
// gently above it, with a pulsing ring on the cell itself. The board lays it where the tutorial's pattern asks.
class TutorialHand : public Component {
 public:
  float bobHeight = 0.35f;
  float bobSeconds = 0.55f;
  void Start() override;
};

// The hand's object template, in the colours of the board's world.
Template TutorialHandTemplate(const WorldLayout& world);

}  // namespace sky

#pragma once
#include "platform/core/Math.h"

namespace sky {

// One scripted cell of a tutorial step.
struct Tutorial {
  Vector3 position{0};
  int IdMaterial = 0;
  bool isInvisible = false;
  bool isReturn = false;
  bool isPlantPreffabTutorial = false;
};

}  // namespace sky

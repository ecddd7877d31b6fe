#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The height ruler of the game screen.
class RullerController : public Component {
 public:
  static inline Ref<RullerController> Instance;
  float CurHeight = 0;

  void Awake() override { Instance = this; }
  // Shows a new current height in metres.
  void GetHeightRuller(float curHeigt) { CurHeight = curHeigt; }
};

}  // namespace sky

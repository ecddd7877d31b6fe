#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The play timer of a level scene: counts the seconds spent on the current landmark while isStartTimer is set (the
// pause panel clears it), and is saved and restored with the board.
class PanelInfo : public Component {
 public:
  static inline Ref<PanelInfo> Instance;

  float startTimer = 0;      // seconds
  bool isStartTimer = true;

  void Awake() override;
  void Update() override;

  void ClearTimer();
};

}  // namespace sky

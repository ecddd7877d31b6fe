#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;

// The play timer of a level scene: counts the seconds spent on the current landmark while isStartTimer is set (the
// pause panel clears it), and is saved and restored with the board.
class PanelInfo : public Component {
 public:
  static inline Ref<PanelInfo> Instance;

  Ref<GameObject> PanelOpen;  // the end-of-landmark panel
  float startTimer = 0;      // seconds
  bool isStartTimer = true;

  void Awake() override;
  void Update() override;

  void ClearTimer();
};

}  // namespace sky

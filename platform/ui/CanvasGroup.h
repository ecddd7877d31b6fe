#pragma once
#include "platform/core/Component.h"

namespace sky {

// Fades and locks a whole subtree: alpha multiplies the drawn colour of every graphic below,
// interactable false makes every Selectable below non-interactable, blocksRaycasts false lets the
// pointer pass through every graphic below. ignoreParentGroups stops the walk up at this group.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace sky

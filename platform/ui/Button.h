#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace sky {

// A push button. onClick runs on the main thread in the frame of the release, when the press and the
// release were over this button and it is interactable. The on-click list is replaceable:
// RemoveAllListeners then AddListener gives the button a new action.
class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData&) override;
  void Click();  // what a click does, for code and scripted runs: nothing unless active and interactable
};

}  // namespace sky

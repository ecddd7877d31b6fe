#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace sky {

class Graphic;

// An on/off switch: a click flips it; `graphic` (the check mark) is shown while it is on.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);               // notifies when it changes
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override;
  void Awake() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace sky

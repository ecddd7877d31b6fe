#pragma once
#include <functional>
#include <utility>

#include "platform/ui/PointerHandler.h"

namespace sky {

// A control that acts on the press itself rather than on the click, so the same press can go on to drag what the
// control gave (the axe pick).
class PressAction : public PointerHandler {
 public:
  explicit PressAction(std::function<void()> action) : action_(std::move(action)) {}

  bool handlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

}  // namespace sky

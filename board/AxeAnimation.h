#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace sky {

// The strike of the axe pick, shown at the struck cube. Its animator's "AxePick" state ends with the event
// "DisableAxe", which hides the strike again.
class AxeAnimation : public Component {
 public:
  static constexpr const char* kStrikeState = "AxePick";
  static constexpr const char* kEndEvent = "DisableAxe";

  void Awake() override;
  void DisableAxe();

 private:
  Subscription animationEvents_;
};

}  // namespace sky

#pragma once
#include "platform/calendar/DailyRewardsInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Brings the day to claim into view each time the calendar's window is shown, once the window has settled.
class DailyRewardCanvasUpdate : public Component {
 public:
  static constexpr float kScrollDelaySeconds = 0.5f;

  Ref<DailyRewardsInterface> dailyRewardsInterface;

  void OnEnable() override;

 private:
  Routine ScrollLater();
};

}  // namespace sky

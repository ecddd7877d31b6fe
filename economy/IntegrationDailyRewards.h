#pragma once
#include "platform/calendar/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

// Grants the daily calendar's prizes: while its object is shown it hears the calendar's claims and applies the
// claimed day's prize to the player's coins, power-ups, material sets and music tracks.
class IntegrationDailyRewards : public Component {
 public:
  Ref<DailyRewards> dailyRewards;

  void OnEnable() override;
  void OnDisable() override;

  void OnClaimPrizeDailyRewards(int day);

 private:
  Event<int>::Id subscription_ = 0;
  Ref<DailyRewards> subscribedTo_;
};

}  // namespace sky

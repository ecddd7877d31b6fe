#pragma once
#include <vector>

#include "platform/calendar/CalendarRules.h"
#include "platform/calendar/DailyReward.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

// The daily-reward calendar: its prize list, the claim of the day's prize and the entries it keeps in the preference
// store. A claim first tells the listeners of onClaimPrize the claimed day, then records it, so a prize is granted
// before the calendar counts it as claimed.
class DailyRewards : public Component {
 public:
  static constexpr const char* kClaimedTwiceError = "Error! The player is trying to claim the same reward twice.";

  std::vector<DailyReward> rewards;
  Event<int> onClaimPrize;  // the claimed day, 1-based

  // Where the calendar stands now. A last claim that lies in the future is moved to now first (see Restamp).
  CalendarState Refresh();
  // Claims the claimable prize; with none, grants nothing and logs kClaimedTwiceError. True when claimed.
  bool ClaimPrize();
  // The prize of a 1-based day; null outside the list.
  const DailyReward* Prize(int day) const;

  // Whether a prize waits now: no claim yet, or a day has passed since the last one (the calendar's own rule).
  static bool IsClaimDue();
};

}  // namespace sky

/*
 * Joins the calendar rules to the default preference store and the device clock. The entries are
 * read afresh on each check, so the component holds no copy of the last claim that could go stale.
 */
#include "platform/calendar/DailyRewards.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace sky {

CalendarState DailyRewards::Refresh() {
  PreferenceStore& store = PreferenceStore::Default();
  const auto now = Device::Now();
  CalendarState state = EvaluateCalendar(CalendarEntries::Read(store), static_cast<int>(rewards.size()), now);
  // The returned state still has clockWentBack set; the next Refresh measures from the new stamp.
  if (state.clockWentBack) CalendarEntries::Restamp(store, now);
  return state;
}

bool DailyRewards::ClaimPrize() {
  const CalendarState state = Refresh();
  if (state.claimableDay == 0) {
    Debug::LogError(kClaimedTwiceError);
    return false;
  }
  // The store still holds the previous claim here, so a listener that calls Refresh finds this day
  // claimable.
  onClaimPrize.Invoke(state.claimableDay);
  CalendarEntries::WriteClaim(PreferenceStore::Default(), state.claimableDay, Device::Now());
  return true;
}

const DailyReward* DailyRewards::Prize(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<std::size_t>(day - 1)];
}

bool DailyRewards::IsClaimDue() {
  const CalendarEntries entries = CalendarEntries::Read(PreferenceStore::Default());
  return !entries.lastRewardTime || DayHasPassed(*entries.lastRewardTime, Device::Now());
}

}  // namespace sky

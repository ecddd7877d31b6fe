/*
 * Works out which prize day can be claimed from the stored time and day of the last claim and a
 * current time given by the caller. Read loads the entries, EvaluateCalendar turns them into a
 * state without writing anything, and WriteClaim and Restamp change the store.
 */
#include "platform/calendar/CalendarRules.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/IsoTime.h"
#include "platform/store/PreferenceStore.h"

namespace sky {

CalendarEntries CalendarEntries::Read(const PreferenceStore& store) {
  CalendarEntries entries;
  if (store.HasKey(kLastRewardTime)) entries.lastRewardTime = ParseIsoTime(store.GetString(kLastRewardTime));
  entries.lastReward = store.GetInt(kLastReward);
  return entries;
}

void CalendarEntries::WriteClaim(PreferenceStore& store, int day, Device::Clock::time_point now) {
  store.SetInt(kLastReward, day);
  store.SetString(kLastRewardTime, FormatRoundTripTime(now));
  store.SetInt(kDebugTime, 0);
}

void CalendarEntries::Restamp(PreferenceStore& store, Device::Clock::time_point now) {
  store.SetString(kLastRewardTime, FormatRoundTripTime(now));
}

bool DayHasPassed(Device::Clock::time_point last, Device::Clock::time_point now) {
  return now - last >= kRewardInterval;
}

CalendarState EvaluateCalendar(const CalendarEntries& entries, int prizeCount, Device::Clock::time_point now) {
  CalendarState state;
  if (prizeCount <= 0) return state;
  if (!entries.lastRewardTime) {
    state.claimableDay = state.nextDay = 1;
    return state;
  }
  // With 7 prizes a stored day 3 leads to day 4, while 7, 9 or -1 lead to day 1.
  const bool pastTheEnd = entries.lastReward < 0 || entries.lastReward >= prizeCount;
  state.nextDay = pastTheEnd ? 1 : entries.lastReward + 1;
  const auto elapsed = now - *entries.lastRewardTime;
  // Without this branch a claim stamped 5 hours ahead would give a wait of 29 hours.
  if (elapsed < Device::Clock::duration::zero()) {
    state.clockWentBack = true;
    state.untilNext = kRewardInterval;
    return state;
  }
  if (DayHasPassed(*entries.lastRewardTime, now))
    state.claimableDay = state.nextDay;
  else
    state.untilNext = kRewardInterval - elapsed;
  return state;
}

std::string CountdownText(Device::Clock::duration remaining) {
  // Rounding up keeps 00:00:00 for a finished wait: 0.2 s left reads 00:00:01.
  const long long total = std::max<long long>(0, std::chrono::ceil<std::chrono::seconds>(remaining).count());
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace sky

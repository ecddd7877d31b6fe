#pragma once
#include <optional>
#include <string>

#include "platform/core/Device.h"

namespace sky {

class PreferenceStore;

// The calendar's own entries of the preference store, as they are stored.
struct CalendarEntries {
  static constexpr const char* kLastRewardTime = "LastRewardTime";  // round-trip time of the last claim
  static constexpr const char* kLastReward = "LastReward";          // 1-based day of the last claimed prize
  static constexpr const char* kDebugTime = "DebugTime";            // hours of the test offset, written at each claim

  std::optional<Device::Clock::time_point> lastRewardTime;  // absent before the first claim, or when unreadable
  int lastReward = 0;

  static CalendarEntries Read(const PreferenceStore& store);
  // Records a claim of `day` at `now`.
  static void WriteClaim(PreferenceStore& store, int day, Device::Clock::time_point now);
  // Moves the time of the last claim to `now`, keeping its day: a claim stamped in the future (the clock was wrong
  // then, or has been set back since) would otherwise keep the calendar shut until the clock caught up.
  static void Restamp(PreferenceStore& store, Device::Clock::time_point now);
};

// Where the calendar stands at one moment.
struct CalendarState {
  int claimableDay = 0;                 // 1-based day that can be claimed now; 0 when nothing can
  int nextDay = 0;                      // the day claimed next, now or once the wait is over (0 with an empty list)
  Device::Clock::duration untilNext{};  // time left before nextDay can be claimed; zero when it can
  bool clockWentBack = false;           // the last claim lies in the future
};

inline constexpr std::chrono::hours kRewardInterval{24};

// One rule for "a day has passed", on UTC times: at least 24 hours from `last` to `now`. A negative elapsed time (the
// clock was set back) is no day at all.
bool DayHasPassed(Device::Clock::time_point last, Device::Clock::time_point now);

// The calendar's rules: prize 1 first; afterwards the prize after the last claimed one once a day has passed, prize 1
// again after the end of the list (a stored day outside the list counts as the end); missed days do not reset it.
CalendarState EvaluateCalendar(const CalendarEntries& entries, int prizeCount, Device::Clock::time_point now);

// "HH:MM:SS" of a wait, two digits each (hours past 99 keep their digits); a negative wait reads as zero.
std::string CountdownText(Device::Clock::duration remaining);

}  // namespace sky

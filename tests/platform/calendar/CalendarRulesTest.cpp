/*
 * Tests the calendar rules as plain functions: stored entries and a moment go into
 * EvaluateCalendar, and the claimable day, the next day and the wait come out. Days count from 1,
 * and a claimable day of 0 means there is nothing to claim. Further tests cover the 24-hour
 * measure, the countdown, the stored time format, and the texts and cell states of the calendar
 * window. Moments are passed in as arguments, so no device clock or store has to be prepared.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/calendar/CalendarRules.h"
#include "platform/calendar/DailyRewardsInterface.h"
#include "platform/core/IsoTime.h"

namespace sky {
namespace {

using namespace std::chrono_literals;
using Clock = Device::Clock;

const Clock::time_point kClaim = *ParseIsoTime("2026-12-20T12:00:00Z");

struct CalendarCase {
  const char* name;
  bool claimed;
  int lastReward;
  // Time from kClaim to the moment of asking; a negative value stands for a clock that was set
  // back.
  Clock::duration elapsed;
  // 0 while nothing can be claimed; in the other rows it equals nextDay.
  int claimableDay;
  int nextDay;
  Clock::duration untilNext;
};

TEST(CalendarRules, ADayIsTwentyFourHoursOnTheClockAndTheListGoesOnInOrder) {
  // All rows use a list of seven prizes. After 23 hours, 24 - 23 = 1 hour is left. A stored day of
  // 7 has no successor, so day 1 follows, as it does after the out-of-range values 42 and -5. With
  // the clock set back by 48 hours the wait is a plain 24 hours, not 48 + 24 = 72.
  const CalendarCase cases[] = {
      {"first start", false, 0, 0h, 1, 1, 0h},
      {"23 hours after a claim", true, 1, 23h, 0, 2, 1h},
      {"exactly 24 hours", true, 1, 24h, 2, 2, 0h},
      {"24 hours and a second", true, 1, 24h + 1s, 2, 2, 0h},
      {"a second short of a day", true, 3, 24h - 1s, 0, 4, 1s},
      {"five days away: the next prize, no reset", true, 3, 5 * 24h, 4, 4, 0h},
      {"after the last prize of the list", true, 7, 24h, 1, 1, 0h},
      {"a stored day past the list", true, 42, 30h, 1, 1, 0h},
      {"a damaged negative day", true, -5, 30h, 1, 1, 0h},
      {"the clock set back two days", true, 2, -48h, 0, 3, 24h},
      {"the clock set back a second", true, 2, -1s, 0, 3, 24h},
  };
  for (const CalendarCase& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarEntries entries;
    // Without a claim the time stays unset, which makes day 1 due at once.
    if (c.claimed) entries.lastRewardTime = kClaim;
    entries.lastReward = c.lastReward;
    const CalendarState state = EvaluateCalendar(entries, 7, kClaim + c.elapsed);
    EXPECT_EQ(state.claimableDay, c.claimableDay);
    EXPECT_EQ(state.nextDay, c.nextDay);
    EXPECT_EQ(state.untilNext, c.untilNext);
    EXPECT_EQ(state.clockWentBack, c.elapsed < 0h);
  }
}

TEST(CalendarRules, AnEmptyListHasNothingToClaim) {
  // With no prizes there is no day 1 to offer, neither on a first start nor 48 hours after a
  // claim.
  EXPECT_EQ(EvaluateCalendar({}, 0, kClaim).claimableDay, 0);
  EXPECT_EQ(EvaluateCalendar({kClaim, 3}, 0, kClaim + 48h).claimableDay, 0);
}

TEST(CalendarRules, ADayIsMeasuredOnUtcTimesWhateverOffsetTheClaimWasWrittenWith) {
  // 12:00 at +01:00 is 11:00 UTC; a day later in UTC is the same wall time only without a summer-time change.
  const auto claim = *ParseIsoTime("2026-03-28T12:00:00.0000000+01:00");
  EXPECT_FALSE(DayHasPassed(claim, *ParseIsoTime("2026-03-29T10:59:59Z")));
  EXPECT_TRUE(DayHasPassed(claim, *ParseIsoTime("2026-03-29T11:00:00Z")));
  // 13:00 at +02:00 is 11:00 UTC, exactly 24 hours after the claim, although the two wall times
  // are 25 hours apart.
  EXPECT_TRUE(DayHasPassed(claim, *ParseIsoTime("2026-03-29T13:00:00+02:00")));
  EXPECT_FALSE(DayHasPassed(claim, claim - 48h)) << "a clock set back is no day, however far";
}

TEST(CalendarRules, TheCountdownShowsHoursMinutesAndSecondsWithTwoDigitsEach) {
  EXPECT_EQ(CountdownText(1h), "01:00:00");
  EXPECT_EQ(CountdownText(23h + 59min + 59s), "23:59:59");
  EXPECT_EQ(CountdownText(5min + 7s), "00:05:07");
  // 999 ms is rounded up; cutting it off would show zero while a claim is still refused.
  EXPECT_EQ(CountdownText(1s - 1ms), "00:00:01") << "a part of a second left is still to wait";
  EXPECT_EQ(CountdownText(0s), "00:00:00");
  // A wait that is already over shows zeros, not a negative time.
  EXPECT_EQ(CountdownText(-3s), "00:00:00");
}

TEST(RoundTripTime, WritesSevenDigitsAndTheOffsetAndReadsBackTheSameMoment) {
  const auto moment = *ParseIsoTime("2026-12-23T23:42:49.1234567Z");
  const std::string text = FormatRoundTripTime(moment);
  EXPECT_EQ(text, "2026-12-23T23:42:49.1234567+00:00");
  EXPECT_EQ(ParseIsoTime(text), moment);
  const auto now = Clock::now();
  const std::string written = FormatRoundTripTime(now);
  EXPECT_TRUE(std::regex_match(written, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}\+00:00)"))) << written;
  // Seven digits hold steps of 100 ns, so a clock with finer ticks loses up to 99 ns when written.
  // The moment above has no finer part and comes back equal.
  EXPECT_LT(now - *ParseIsoTime(written), 100ns + 1ns);
}

TEST(CalendarWindowTexts, NamesAndMessagesFollowTheKindOfPrize) {
  struct Row {
    DailyReward prize;
    bool showName;
    const char* cell;
    const char* message;
  };
  // Coin and Axe put the amount before the word, while Music with 19 gives the word alone. With
  // names off the amount stands by itself, as for 100 and 5, but an amount of 0 gives the word
  // instead. The message does not depend on showName.
  const Row rows[] = {
      {{"Coin", "PrizeCoinTxt", 100, ""}, true, "100 coins", "You got 100 coins!"},
      {{"Coin", "PrizeCoinTxt", 100, ""}, false, "100", "You got 100 coins!"},
      {{"Axe", "PrizeAxeTxt", 3, ""}, true, "3 coins", "You got 3 coins!"},
      {{"Music", "PrizeMusicTxt", 19, ""}, true, "coins", "You got coins!"},
      {{"Box", "PrizeBoxTxt", 5, ""}, false, "5", "You got coins!"},
      {{"Packet1", "PrizePacket1Txt", 0, ""}, true, "coins", "You got coins!"},
      {{"Packet2", "PrizePacket2Txt", 0, ""}, false, "coins", "You got coins!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.prize.unit + (r.showName ? " with names" : " amounts only"));
    EXPECT_EQ(DailyRewardsInterface::CellName(r.prize, r.showName, "coins"), r.cell);
    EXPECT_EQ(DailyRewardsInterface::ClaimMessage(r.prize, "You got", "coins"), r.message);
  }
}

TEST(CalendarWindowTexts, CellsBeforeTheClaimableDayAreClaimedAndTheRestToCome) {
  using S = DailyRewardCellState;
  // Day 3 is open and day 2 was the last one claimed, which is the third argument of CellState.
  const CalendarState claimable{3, 3, {}, false};
  EXPECT_EQ(DailyRewardsInterface::CellState(2, claimable, 2), S::Claimed);
  EXPECT_EQ(DailyRewardsInterface::CellState(3, claimable, 2), S::Claimable);
  EXPECT_EQ(DailyRewardsInterface::CellState(4, claimable, 2), S::NotYet);
  const CalendarState waiting{0, 1, 1h, false};  // the last day of the list was claimed today
  EXPECT_EQ(DailyRewardsInterface::CellState(7, waiting, 7), S::Claimed);
  // nextDay is already 1, yet the cell of day 1 stays claimed until the wait is over, because 1 is
  // not past the last claimed day 7.
  EXPECT_EQ(DailyRewardsInterface::CellState(1, waiting, 7), S::Claimed);
}

}  // namespace
}  // namespace sky

/*
 * Runs the DailyRewards component against the preference store and a device clock that the tests
 * set. ClaimPrize works out whether a day is due, tells the onClaimPrize listeners and then writes
 * the day and time to the store. The fixture listens and notes both the day it was told and the
 * day the store held at that moment, which makes the order visible. IsClaimDue answers without a
 * component, so the tests also check that it agrees with Refresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/calendar/DailyRewards.h"
#include "platform/core/IsoTime.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {

using namespace std::chrono_literals;

const Device::Clock::time_point kStart = *ParseIsoTime("2026-12-20T12:00:00Z");

class DailyRewardsTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Device::SetNow(kStart);
    calendar_ = &Make<DailyRewards>([](DailyRewards& c) {
      // The reward is ten times the day, so an amount shows which day it came from: day 1 gives 10
      // and day 7 gives 70.
      for (int day = 1; day <= 7; ++day) c.rewards.push_back({"Coin", "PrizeCoinTxt", day * 10, "Coin"});
    });
    calendar_->onClaimPrize.AddListener([this](int day) {
      claimed_.push_back(day);
      // Read during the claim itself, so it shows what the store held before the claim was
      // written.
      storedDayAtClaim_ = PreferenceStore::Default().GetInt(CalendarEntries::kLastReward);
    });
  }
  PreferenceStore& store() { return PreferenceStore::Default(); }

  DailyRewards* calendar_ = nullptr;
  std::vector<int> claimed_;
  // Stays at -1 if no claim was heard, which tells that case from a stored day of 0.
  int storedDayAtClaim_ = -1;
};

TEST_F(DailyRewardsTest, AClaimTellsTheDayBeforeItIsRecordedInTheCalendarsOwnEntries) {
  EXPECT_FALSE(store().HasKey(CalendarEntries::kLastRewardTime));
  ASSERT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(claimed_, std::vector<int>{1});
  EXPECT_EQ(storedDayAtClaim_, 0) << "the prize is granted before the calendar counts it as claimed";
  EXPECT_EQ(store().GetInt(CalendarEntries::kLastReward), 1);
  EXPECT_EQ(store().GetString(CalendarEntries::kLastRewardTime), FormatRoundTripTime(Device::Now()));
  // The fallback of -1 tells a written 0 from an entry that does not exist.
  EXPECT_EQ(store().GetInt(CalendarEntries::kDebugTime, -1), 0);
}

TEST_F(DailyRewardsTest, ASecondClaimOnTheSameDayGrantsNothingAndLogsTheError) {
  ASSERT_TRUE(calendar_->ClaimPrize());
  // Empties the log, so that the error found below can only come from the second claim.
  Debug::sink().Clear();
  Device::AdvanceClock(23h);
  EXPECT_FALSE(calendar_->ClaimPrize());
  EXPECT_EQ(claimed_, std::vector<int>{1});
  EXPECT_TRUE(Debug::sink().Contains(DailyRewards::kClaimedTwiceError));
  // 23 + 1 = 24 hours since the first claim, which is just enough for day 2.
  Device::AdvanceClock(1h);
  EXPECT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(claimed_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, SettingTheClockBackPaysNothingAndCannotLockTheCalendar) {
  ASSERT_TRUE(calendar_->ClaimPrize());
  // If the stored claim stayed where it was, it would lie 72 hours ahead of the clock and the next
  // prize 72 + 24 = 96 hours away.
  Device::AdvanceClock(-72h);  // three days back: as many whole days away as three days ahead
  EXPECT_EQ(calendar_->Refresh().claimableDay, 0);
  EXPECT_FALSE(calendar_->ClaimPrize());
  EXPECT_EQ(claimed_, std::vector<int>{1});
  EXPECT_FALSE(DailyRewards::IsClaimDue());
  // The claim was moved to the set-back now, so a day of that clock opens the next prize, in order.
  Device::AdvanceClock(24h);
  EXPECT_TRUE(DailyRewards::IsClaimDue());
  EXPECT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(claimed_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, TheMenuGreetingAndTheCalendarAgreeOnWhenADayHasPassed) {
  ASSERT_TRUE(calendar_->ClaimPrize());
  // Taken from the store, so the edge at 24 hours is measured from the same value that the
  // calendar reads.
  const auto claim = *ParseIsoTime(store().GetString(CalendarEntries::kLastRewardTime));
  for (const auto elapsed : {23h + 59min + 59s, 24h + 0s, 24h + 1s, 120h + 0s}) {
    Device::SetNow(claim + elapsed);
    SCOPED_TRACE(FormatRoundTripTime(Device::Now()));
    EXPECT_EQ(DailyRewards::IsClaimDue(), calendar_->Refresh().claimableDay != 0);
    EXPECT_EQ(DailyRewards::IsClaimDue(), elapsed >= 24h);
  }
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeReadsAsNoClaim) {
  store().SetString(CalendarEntries::kLastRewardTime, "yesterday-ish");
  store().SetInt(CalendarEntries::kLastReward, 4);
  EXPECT_TRUE(DailyRewards::IsClaimDue());
  // The stored day 4 does not count without a readable time: day 1 is offered, not day 5.
  EXPECT_EQ(calendar_->Refresh().claimableDay, 1);
}

TEST_F(DailyRewardsTest, PrizesAreLookedUpByTheirOneBasedDayOnly) {
  EXPECT_EQ(calendar_->Prize(1)->reward, 10);
  EXPECT_EQ(calendar_->Prize(7)->reward, 70);
  EXPECT_EQ(calendar_->Prize(0), nullptr);
  EXPECT_EQ(calendar_->Prize(8), nullptr);
}

}  // namespace
}  // namespace sky

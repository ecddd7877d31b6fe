/*
 * Plays the daily reward scene through scripts on a set clock and checks the prizes, the
 * countdown, the reminders, the rating prompt and the day labels. Many tests first write an
 * earlier claim into the preference store, then open the scene and compare the dumps taken along
 * the way. The calendar's entries are read back at the end of such a run, for checks the dumps
 * don't cover. Stored state lives in the fixture's folder, so a second run in one test continues
 * from the first unless the folder is emptied in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/calendar/CalendarRules.h"
#include "platform/core/Device.h"
#include "platform/core/IsoTime.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/store/PreferenceStore.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The clock a run starts on. Earlier claims are placed relative to it, so one made 24 hours ago
// lies at noon UTC on 19 December.
constexpr const char* kDailyNow = "2026-12-20T12:00:00Z";
const std::string kDailyOpen = "start DailyReward\nframes 2\n";
// A claim takes two taps: the claim button pays and brings up the prize panel, and its OK button
// leads back to the calendar, where the close button can then be tapped.
const std::string kDailyClaim = "tap DailyRewardClaim\nframes 1\ntap DailyRewardPrizeOk\nframes 1\n";
const std::string kDailyClaimAndClose = kDailyClaim + "tap DailyRewardClose\nframes 1\n";

// A widget missing from the dump counts as not shown. The check for the key has to come first,
// because reading a missing key from a const json object is undefined.
bool DailyShown(const json& dump, const std::string& widget) {
  return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
}

// Gives an empty text for a widget without one, but the widget itself must be in the dump.
std::string DailyTextOf(const json& dump, const std::string& widget) { return dump["ui"][widget].value("text", ""); }

class DailyRewardSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    todaysPrizeClaimed_ = false;
    options_.now = kDailyNow;
  }
  // The calendar's entries as a claim of `day` `hoursAgo` before the test's clock wrote them.
  static void ClaimedBefore(int day, std::chrono::hours hoursAgo) {
    // A negative hoursAgo puts the claim ahead of the clock: -48h gives noon on 22 December.
    CalendarEntries::WriteClaim(PreferenceStore::Default(), day, *ParseIsoTime(kDailyNow) - hoursAgo);
  }
  // Writes the claim before the script runs, so the scene already finds it when it first opens.
  // Returns the script's exit code.
  int RunAfterClaim(int day, std::chrono::hours hoursAgo, const std::string& script) {
    return RunWith([&](ScenarioRunner& runner) {
      ClaimedBefore(day, hoursAgo);
      return RunAndKeepEntries(runner, script);
    });
  }
  int RunFresh(const std::string& script) {
    return RunWith([&](ScenarioRunner& runner) { return RunAndKeepEntries(runner, script); });
  }
  int RunAndKeepEntries(ScenarioRunner& runner, const std::string& script) {
    std::istringstream in(script);
    const int code = runner.Run(in);
    // Read while still inside the run, after the script's last command, and also when the script
    // failed.
    entries_ = CalendarEntries::Read(PreferenceStore::Default());
    return code;
  }
  // Makes the next run a first run: the folder with all stored state is emptied, and the earlier
  // output is dropped so that dumps are counted from zero again.
  void Reinstall() {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    out_.str("");
  }

  CalendarEntries entries_;  // the calendar's entries at the end of the last run
};

TEST_F(DailyRewardSceneTest, AFirstRunIsGreetedAndThePlayShopAndRatingButtonsReturnWhenTheCalendarCloses) {
  // The three dumps show the calendar before the claim, after the prize is confirmed, and the menu
  // after closing.
  ASSERT_EQ(Run(kDailyOpen + "dump\n" + kDailyClaim + "dump\ntap DailyRewardClose\nframes 1\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(DailyTextOf(dumps[0], "DailyRewardStatus"), "Claim your reward!");
  EXPECT_EQ(DailyTextOf(dumps[0], "DailyRewardDay1Label"), "Day 1");
  EXPECT_EQ(DailyTextOf(dumps[0], "DailyRewardDay1Name"), "100 coins");
  for (const char* button : {"btnPlay", "btnPlayRating", "btnShop"}) {
    SCOPED_TRACE(button);
    EXPECT_FALSE(DailyShown(dumps[0], button)) << "hidden while the calendar shows";
    EXPECT_TRUE(DailyShown(dumps[2], button)) << "back once it closes";
  }
  EXPECT_FALSE(DailyShown(dumps[0], "DailyRewardClose"));
  // The day's 100 coins on top of the 10 that a first run begins with.
  EXPECT_EQ(dumps[1]["store"]["ints"]["Coin"], 110);
  // The clock moves on with the frames between the claim and the dump, so up to ten seconds may
  // already be gone from the full day.
  EXPECT_TRUE(std::regex_match(DailyTextOf(dumps[1], "DailyRewardStatus"),
                               std::regex("Come back in (24:00:00|23:59:5\\d) for your next reward")))
      << DailyTextOf(dumps[1], "DailyRewardStatus");
  EXPECT_FALSE(DailyShown(dumps[1], "DailyRewardClaim"));
  EXPECT_TRUE(DailyShown(dumps[1], "DailyRewardClose"));
  EXPECT_FALSE(DailyShown(dumps[2], "DailyRewardStatus"));
}

TEST_F(DailyRewardSceneTest, ThePrizeMessageNamesWhatWasWon) {
  // Day 1 was claimed exactly a day ago, so this claim pays the prize of day 2.
  ASSERT_EQ(RunAfterClaim(1, 24h, kDailyOpen + "tap DailyRewardClaim\nframes 1\ndump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  EXPECT_EQ(DailyTextOf(dump, "DailyRewardPrizeText"), "You got 3 axe picks!");
  EXPECT_FALSE(DailyShown(dump, "DailyRewardStatus")) << "the prize panel replaces the calendar panel";
}

// One return to the game: the last claim it finds, whether the calendar opens by itself, and what
// is stored after an attempt to claim.
struct DailyReturnCase {
  const char* name;
  int lastReward;
  std::chrono::hours hoursAgo;
  bool greeted;
  int dayAfterClaim;  // "LastReward" after tapping claim (unchanged when nothing could be claimed)
  int coins;          // the balance after it, from a first run's 10
};

TEST_F(DailyRewardSceneTest, TheCalendarOpensOnceADayHasPassedAndPaysTheNextPrizeInOrder) {
  // 24 hours is the first moment that counts as a day passed; 23 is refused. Day 2 pays axe picks,
  // so the balance stays at 10, while day 4 adds 250 coins and makes 260. After day 10, the last
  // of the list, day 1 comes again with its 100 coins.
  const DailyReturnCase cases[] = {
      {"23 hours later", 1, 23h, false, 1, 10},
      {"24 hours later", 1, 24h, true, 2, 10},
      {"five days later: the next prize, no reset", 3, 5 * 24h, true, 4, 260},
      {"after the last day of the list", 10, 30h, true, 1, 110},
      {"the clock set back two days", 1, -48h, false, 1, 10},
  };
  for (const DailyReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the coins and entries of one case would carry over into the next.
    Reinstall();
    // A claim button that is hidden cannot be tapped: open the calendar from the menu to try it anyway.
    const std::string tryClaim = c.greeted ? kDailyClaim : "tap btnDailyReward\nframes 1\n";
    ASSERT_EQ(RunAfterClaim(c.lastReward, c.hoursAgo, kDailyOpen + "dump\n" + tryClaim + "dump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(DailyShown(dumps[0], "DailyRewardStatus"), c.greeted);
    // The play button is hidden exactly when the calendar has opened by itself.
    EXPECT_EQ(DailyShown(dumps[0], "btnPlay"), !c.greeted);
    // A balance that isn't in the store yet is read as the 10 coins of a first run.
    EXPECT_EQ(dumps[1]["store"]["ints"].value("Coin", 10), c.coins);
    EXPECT_EQ(entries_.lastReward, c.dayAfterClaim);
    int prizeSounds = 0;
    for (const json& sound : dumps[1]["sounds"]) prizeSounds += sound == "Prize" ? 1 : 0;
    EXPECT_EQ(prizeSounds, c.greeted ? 1 : 0) << "a prize paid is heard, a claim refused is not";
    if (!c.greeted) {
      EXPECT_FALSE(DailyShown(dumps[1], "DailyRewardClaim"));
    }
  }
}

TEST_F(DailyRewardSceneTest, AClockSetBackDelaysTheNextPrizeByADayOfTheNewClockOnly) {
  // The last claim lies two days ahead of the device's clock.
  ASSERT_EQ(RunAfterClaim(1, -48h, kDailyOpen + "dump\nclock +24\nload DailyReward\nframes 2\ndump\n" + kDailyClaim), 0)
      << err_.str();
  const auto dumps = Dumps();
  EXPECT_FALSE(DailyShown(dumps.at(0), "DailyRewardStatus"));
  EXPECT_TRUE(DailyShown(dumps.at(1), "DailyRewardStatus"));
  EXPECT_EQ(entries_.lastReward, 2);
}

TEST_F(DailyRewardSceneTest, TheCountdownShowsTheHourLeftTwentyThreeHoursAfterAClaim) {
  // 23 of the 24 hours are over, so one hour is left. The calendar doesn't open by itself yet,
  // which is why the script opens it from the menu.
  ASSERT_EQ(RunAfterClaim(1, 23h, kDailyOpen + "tap btnDailyReward\nframes 1\ndump\n"), 0) << err_.str();
  const std::string status = DailyTextOf(Dumps().at(0), "DailyRewardStatus");
  EXPECT_TRUE(std::regex_match(status, std::regex("Come back in (01:00:00|00:59:5\\d) for your next reward")))
      << status;
}

TEST_F(DailyRewardSceneTest, TheDayToClaimIsScrolledIntoViewHalfASecondAfterTheCalendarOpens) {
  // With day 8 claimed, day 9 is next. The first dump comes within the half second before the
  // scroll, the second 0.6 seconds later.
  ASSERT_EQ(RunAfterClaim(8, 25h, kDailyOpen + "dump\nwait 0.6\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  const auto inView = [](const json& dump) {  // a widget clipped away by the list's mask is not listed at all
    if (!dump["ui"].contains("DailyRewardDay9")) return false;
    const json view = dump["ui"]["DailyRewardScroll"]["rect"], cell = dump["ui"]["DailyRewardDay9"]["rect"];
    // Entry 1 of a rect is its vertical start and entry 3 its height: the cell must begin and end
    // inside the view, with half a unit allowed for rounding.
    return cell[1].get<float>() >= view[1].get<float>() - 0.5f &&
           cell[1].get<float>() + cell[3].get<float>() <= view[1].get<float>() + view[3].get<float>() + 0.5f;
  };
  EXPECT_FALSE(inView(dumps.at(0))) << dumps[0]["ui"]["DailyRewardDay9"];
  EXPECT_TRUE(inView(dumps.at(1))) << dumps[1]["ui"]["DailyRewardDay9"];
}

TEST_F(DailyRewardSceneTest, RemindersAreSetForADayAndTwentyEightHoursAfterTheClaimAndWithdrawnOnReturn) {
  ASSERT_EQ(RunFresh(kDailyOpen + kDailyClaimAndClose + "app pause\ndump\napp pause\ndump\napp resume\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  // Taken from the stored entry and not from kDailyNow, because frames pass before the claim and
  // the times below are compared as exact text.
  const auto claim = entries_.lastRewardTime;
  ASSERT_TRUE(claim);
  // Arrays compare in order, so the reminder for the prize has to come before the later one.
  const json expected = json::array({{{"channel", "NotificationDayReward"},
                                      {"title", "Your daily reward is ready"},
                                      {"at", FormatRoundTripTime(*claim + 24h)}},
                                     {{"channel", "NotificationSmile"},
                                      {"title", "Your city misses you"},
                                      {"at", FormatRoundTripTime(*claim + 28h)}}});
  EXPECT_EQ(dumps.at(0)["notifications"], expected);
  EXPECT_EQ(dumps.at(1)["notifications"], expected) << "a second pause schedules nothing more";
  EXPECT_EQ(dumps.at(2)["notifications"], json::array());
  EXPECT_TRUE(std::any_of(dumps[0]["log"].begin(), dumps[0]["log"].end(),
                          [](const json& line) { return line["text"] == "OnApplicationPauseTrue"; }));
}

TEST_F(DailyRewardSceneTest, NoReminderIsSetWhenThePrizeIsAlreadyWaitingOrNeverClaimed) {
  // 25 hours after the claim the first reminder's time is past, but the second's would still be
  // three hours ahead. Neither may be set while a prize is waiting.
  ASSERT_EQ(RunAfterClaim(1, 25h, kDailyOpen + "app pause\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().at(0)["notifications"], json::array());
  Reinstall();
  ASSERT_EQ(Run(kDailyOpen + "app pause\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().at(0)["notifications"], json::array());
}

TEST_F(DailyRewardSceneTest, AReminderDueWhileTheGameWasClosedIsShownAtTheNextStart) {
  // The script quits without a pause, so quitting alone has to leave the reminders behind for the
  // next start.
  ASSERT_EQ(Run(kDailyOpen + kDailyClaimAndClose + "app quit\n"), 0) << err_.str();
  options_.now = "2026-12-21T13:00:00Z";  // 25 hours on: the first reminder is due, the second not yet
  // Only the output is cleared. The folder stays, since the second run must find the reminders
  // stored by the first.
  out_.str("");
  ASSERT_EQ(Run(kDailyOpen + "dump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  EXPECT_TRUE(std::any_of(dump["log"].begin(), dump["log"].end(), [](const json& line) {
    return line["text"] == "Notification shown: Your daily reward is ready: Open Skyloft and claim today's prize.";
  })) << dump["log"];
  EXPECT_EQ(dump["notifications"], json::array()) << "the game is open again: the later reminder is withdrawn";
  EXPECT_EQ(DailyTextOf(dump, "ReminderTitle"), "Your daily reward is ready");
  EXPECT_EQ(DailyTextOf(dump, "ReminderText"), "Open Skyloft and claim today's prize.");
}

// Every start of the scene, the calendar kept closed by a claim just made.
std::string DailyStarts(int count, int answerAt = 0, const char* answer = "RateMeClose") {
  std::string script;
  // Starts are counted from 1, so the default answerAt of 0 answers none of them. The answer is
  // tapped after that start's dump, which therefore still shows the prompt: DailyStarts(4, 3)
  // gives four dumps with a tap between the third and the fourth.
  for (int start = 1; start <= count; ++start) {
    script += (start == 1 ? "start DailyReward\n" : "load DailyReward\n") + std::string("frames 1\ndump\n");
    if (start == answerAt) script += std::string("tap ") + answer + "\nframes 1\n";
  }
  return script;
}

// Turns positions in the dumps into start numbers, so the script must take exactly one dump at
// each start: the prompt in dumps[2] is reported as start 3.
std::vector<int> DailyPromptedStarts(const std::vector<json>& dumps) {
  std::vector<int> prompted;
  for (std::size_t i = 0; i < dumps.size(); ++i)
    if (DailyShown(dumps[i], "PanelRateMe")) prompted.push_back(static_cast<int>(i) + 1);
  return prompted;
}

TEST_F(DailyRewardSceneTest, TheRatingPromptComesOnTheThirdSixthAndNinthStart) {
  ASSERT_EQ(RunAfterClaim(1, 0h, DailyStarts(10)), 0) << err_.str();
  EXPECT_EQ(DailyPromptedStarts(Dumps()), (std::vector<int>{3, 6, 9}));
}

TEST_F(DailyRewardSceneTest, AfterAnAnswerTheRatingPromptNeverComesAgain) {
  // Nine starts reach the sixth and the ninth, where the prompt would come again had the third not
  // been answered.
  ASSERT_EQ(RunAfterClaim(1, 0h, DailyStarts(9, 3)), 0) << err_.str();
  const auto dumps = Dumps();
  EXPECT_EQ(DailyPromptedStarts(dumps), std::vector<int>{3});
  // Closing the prompt is an answer too and is stored as 0, where agreeing to rate stores 1. The
  // count of starts stands still at 3 from then on, although six more follow.
  EXPECT_EQ(dumps.back()["store"]["ints"]["RateGame"], 0);
  EXPECT_EQ(dumps.back()["store"]["ints"]["countLogIn"], 3);
}

TEST_F(DailyRewardSceneTest, ADamagedStartCountBeginsAgainInsteadOfRunningPastTheTop) {
  // The first is the largest 32-bit int, which can't be counted up without overflow; the second
  // can't come from counting. The value is set before the scene starts, and the start then counts
  // as the first.
  for (const char* stored : {"2147483647", "-7"}) {
    SCOPED_TRACE(stored);
    Reinstall();
    ASSERT_EQ(RunAfterClaim(1, 0h, std::string("set int countLogIn ") + stored + "\n" + DailyStarts(1)), 0) << err_.str();
    EXPECT_EQ(Dumps().at(0)["store"]["ints"]["countLogIn"], 1);
  }
}

TEST_F(DailyRewardSceneTest, RatingOpensTheStorePageThroughTheDeviceAndIsReported) {
  ASSERT_EQ(RunAfterClaim(1, 0h, DailyStarts(4, 3, "RateMeOpenMarket")), 0) << err_.str();
  const auto dumps = Dumps();
  EXPECT_EQ(DailyPromptedStarts(dumps), std::vector<int>{3});
  EXPECT_EQ(dumps.back()["store"]["ints"]["RateGame"], 1);
  const auto& opened = Device::openedUrls();
  EXPECT_NE(std::find(opened.begin(), opened.end(), "market://details?id=com.skyloft.game"), opened.end());
  std::ifstream events(folder_ / analytics::AnalyticsLog::kFileName);
  std::vector<std::string> names;
  // The log holds one JSON object a line. Each becomes the event's name, followed by its first
  // parameter's value if it has one, as in "RateGame Yes"; that value must be a string.
  for (std::string line; std::getline(events, line);) {
    const json event = json::parse(line);
    names.push_back(event["event"].get<std::string>() +
                    (event["parameters"].empty() ? "" : " " + event["parameters"].begin().value().get<std::string>()));
  }
  // The position matters only for the login, which has to be the first event of the log; the
  // others may stand anywhere.
  EXPECT_EQ(names.at(0), "login");
  EXPECT_NE(std::find(names.begin(), names.end(), "level_start DailyReward"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "RateGame Yes"), names.end());
}

TEST_F(DailyRewardSceneTest, EveryLanguageSaysTheWholeDayLabelWithTheNumberWhereItBelongs) {
  struct Case {
    const char* language;
    const char* day1;
    const char* day2;
  };
  // The number stands after the word, before it or inside it depending on the language, so a label
  // built by appending the number to a translated word would fail here.
  const Case cases[] = {{"English", "Day 1", "Day 2"},        {"Japanese", "1日目", "2日目"},
                        {"ChineseSimplified", "第1天", "第2天"}, {"ChineseTraditional", "第1天", "第2天"},
                        {"Korean", "1일차", "2일차"},          {"Turkish", "1. Gün", "2. Gün"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Reinstall();
    options_.language = c.language;
    // No claim is written, so the calendar opens by itself and its labels are in the first dump.
    ASSERT_EQ(Run(kDailyOpen + "dump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(DailyTextOf(dumps[0], "DailyRewardDay1Label"), c.day1);
    EXPECT_EQ(DailyTextOf(dumps[0], "DailyRewardDay2Label"), c.day2);
  }
}

}  // namespace
}  // namespace sky

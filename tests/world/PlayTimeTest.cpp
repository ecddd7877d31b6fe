/*
 * Checks PlayTime's conversions both ways: seconds become whole milliseconds, then a short clock
 * text or a full standard text, and Parse turns the standard text back into the same value or
 * returns nothing.
 */
#include <gtest/gtest.h>

#include "world/PlayTime.h"

namespace sky {
namespace {

TEST(PlayTime, ShowsTheClockAndStoresTheStandardForm) {
  struct Case {
    double seconds;
    const char* clock;
    const char* standard;
  };
  const Case cases[] = {
      {205.417, "00:03:25", "00:03:25.4170000"},
      {95, "00:01:35", "00:01:35"},
      {3725.4, "01:02:05", "01:02:05.4000000"},
      {90000, "01:00:00", "1.01:00:00"},  // one day and one hour: the clock leaves the day out
      {0.0004, "00:00:00", "00:00:00"},   // rounded to whole milliseconds
      {0.0005, "00:00:00", "00:00:00.0010000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const PlayTime time = PlayTime::FromSeconds(c.seconds);
    EXPECT_EQ(time.Clock(), c.clock);
    EXPECT_EQ(time.Standard(), c.standard);
    EXPECT_EQ(PlayTime::Parse(time.Standard()), time) << "the stored form reads back the same";
  }
  EXPECT_EQ(PlayTime::FromSeconds(205.417).totalMilliseconds(), 205417);
}

TEST(PlayTime, ReadsTheShorterStandardFormsAndRefusesAnythingElse) {
  EXPECT_EQ(PlayTime::Parse("2")->ticks, 2 * 24 * 3600 * PlayTime::kTicksPerSecond) << "a bare number is days";
  EXPECT_EQ(PlayTime::Parse("01:02")->ticks, 3720 * PlayTime::kTicksPerSecond);
  // Outer spaces are ignored, and .5 is read as a fraction of a second: 500 milliseconds, not 5.
  EXPECT_EQ(PlayTime::Parse(" 00:00:01.5 ")->totalMilliseconds(), 1500);
  EXPECT_EQ(PlayTime::Parse("-00:00:02")->totalMilliseconds(), -2000);
  // Hours end at 23, minutes and seconds at 59. A fraction needs one to seven digits, so both
  // eight digits and a bare point are refused.
  for (const char* bad : {"", "abc", "24:00:00", "00:60:00", "00:00:60", "1.2.3", "00:00:01.12345678", "::",
                          "00:00:0x", "99999999.00:00:00", "1:2:3:4", "00:00:01."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(PlayTime::Parse(bad).has_value());
  }
}

}  // namespace
}  // namespace sky

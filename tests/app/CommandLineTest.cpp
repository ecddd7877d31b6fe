/*
 * Checks how command-line arguments become options, which of them are refused, how ISO 8601 times
 * are read and how the seed is chosen. A parse returns options together with an error text that is
 * empty on success, so most refusals are judged by a non-empty error without fixing its wording.
 * The functions are called directly and no game is started.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "platform/core/IsoTime.h"

namespace sky {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
  auto parsed = ParseCommandLine({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--lang",
                                  "uk_UA", "--seed", "42", "--now", "2026-01-01T00:00:00Z", "--size", "720x1280"});
  // Stops here on a refusal, since the options compared below mean something only after a parse
  // without an error.
  ASSERT_EQ(parsed.error, "");
  const AppOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/tmp/a");
  EXPECT_EQ(o.language, "uk_UA");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
  // Each entry is a whole command line, refused for one reason. Some flags are fine only in
  // company: --headless alone is refused but passes with --script in the test above, and --script
  // is refused without --headless. Others fail on their value, such as zero frames or a size of
  // 10x10, or for having none, as the bare --frames.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--size", "big"}, {"--size", "10x10"}, {"--seed", "-1"}, {"--frames"}, {"--headless"},
      {"--frames", "0"},
      // A window would ignore the scenario.
      {"--script", "play.scenario"},
      // Sizes past 8192 a side only exhaust memory, for the window and for screenshots alike.
      {"--size", "8193x960"}, {"--size", "540x16384"}, {"--screenshot", "shot.png", "--size", "9000x9000"},
      // The device clock takes real ISO 8601 times only.
      {"--now", "yesterday"}, {"--now", "2026-02-30T00:00:00Z"}, {"--now", "2026-1-1T00:00:00Z"},
      {"--now", " 2026-01-01T00:00:00Z"}, {"--now", "+2026-01-01T00:00:00Z"}, {"--now", "2026-01-01T00:00:00.Z"},
      {"--now", "2026-01-01T00:00:00+24:00"}, {"--now", "2026-01-01T24:00:00Z"}};
  for (const auto& args : cases) {
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    EXPECT_NE(ParseCommandLine(args).error, "") << line;
  }
}

TEST(CommandLine, TakesTheLargestSizeAndRealTimes) {
  // The accepted side of the limits refused above: 8192 is the largest side, one less than the
  // refused 8193. The first time is a real date because 2024 is a leap year, and its second 60 is
  // a leap second, which ISO 8601 allows.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "8192x8192"}, {"--now", "2024-02-29T23:59:60+05:30"}, {"--now", "2026-12-22T10:00:00.25-08:00"}};
  for (const auto& args : cases) EXPECT_EQ(ParseCommandLine(args).error, "") << args[1];
}

TEST(CommandLine, AdsTakesOkOrFail) {
  // Without the flag the option stays empty, which keeps "not asked" apart from an explicit ok.
  EXPECT_EQ(ParseCommandLine({}).options.adsLoadsFail, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--ads", "fail"}).options.adsLoadsFail, true);
  EXPECT_EQ(ParseCommandLine({"--ads", "ok"}).options.adsLoadsFail, false);
  EXPECT_NE(ParseCommandLine({"--ads", "maybe"}).error, "");
}

TEST(CommandLine, LeaderboardTakesAnHttpUrl) {
  EXPECT_EQ(ParseCommandLine({}).options.leaderboardUrl, "");
  EXPECT_EQ(ParseCommandLine({"--leaderboard", "http://127.0.0.1:8080"}).options.leaderboardUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(ParseCommandLine({"--leaderboard", "https://scores.example"}).error, "");
  // In turn a scheme other than http or https, no scheme at all, and an empty address. An empty
  // value given with the flag is an error, although an empty option is what a run without the flag
  // has.
  for (const char* bad : {"ftp://scores.example", "127.0.0.1:8080", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(ParseCommandLine({"--leaderboard", bad}).error, "");
  }
  EXPECT_NE(ParseCommandLine({"--leaderboard"}).error, "");
}

TEST(CommandLine, AutoplayPlaysTheRatingGamesOnly) {
  // No scene is named here, and the parse still passes; a scene that is named has to be a rating
  // game, as the two cases below show.
  const auto nine = ParseCommandLine({"--autoplay", "300", "--seed", "1"});
  EXPECT_EQ(nine.error, "");
  EXPECT_EQ(nine.options.autoplayGames, 300);
  EXPECT_EQ(ParseCommandLine({"--autoplay", "3", "--scene", "RatingGame7x7"}).error, "");
  EXPECT_NE(ParseCommandLine({"--autoplay", "3", "--scene", "Start"}).error, "");
  EXPECT_NE(ParseCommandLine({"--autoplay", "0"}).error, "");
  EXPECT_FALSE(nine.options.autoplayPowerUps);
  EXPECT_TRUE(ParseCommandLine({"--autoplay", "3", "--powerups"}).options.autoplayPowerUps);
  EXPECT_NE(ParseCommandLine({"--powerups"}).error, "") << "the power-ups are the bot's";
}

TEST(CommandLine, HelpAndVersionAreAskedForByEitherSpelling) {
  for (const char* help : {"-h", "--help"}) {
    SCOPED_TRACE(help);
    const auto parsed = ParseCommandLine({help});
    EXPECT_TRUE(parsed.helpAsked);
    // Asking for help is a successful parse, so a caller has to look at helpAsked and not wait for
    // an error.
    EXPECT_EQ(parsed.error, "");
  }
  EXPECT_TRUE(ParseCommandLine({"--version"}).versionAsked);
  EXPECT_FALSE(ParseCommandLine({}).versionAsked);
  EXPECT_FALSE(ParseCommandLine({}).helpAsked);
  EXPECT_EQ(VersionLine().rfind("skyloft ", 0), 0u) << VersionLine();
  // The number itself is left open, so a new version doesn't break the test; the line only has to
  // contain a digit.
  EXPECT_NE(VersionLine().find_first_of("0123456789"), std::string::npos) << VersionLine();
}

TEST(IsoTime, ReadsUtcOffsetsAndFractions) {
  auto utc = ParseIsoTime("2026-12-22T10:00:00Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(Device::Clock::to_time_t(*utc), 1797933600);
  // 13:00 at three hours ahead of UTC is 10:00 UTC, so both texts must give the same instant.
  EXPECT_EQ(ParseIsoTime("2026-12-22T13:00:00+03:00"), utc);
  auto fractional = ParseIsoTime("2026-12-22T10:00:00.5000000Z");
  ASSERT_TRUE(fractional);
  // Compared with a tolerance of a microsecond, because the difference is turned into
  // floating-point seconds.
  EXPECT_NEAR(std::chrono::duration<double>(*fractional - *utc).count(), 0.5, 1e-6);
  // One broken part each: no date at all, month 13, an offset cut short, text after the end, 29
  // February in a common year, 31 April, and an offset with 60 minutes.
  for (const char* bad : {"yesterday", "2026-13-01T00:00:00", "2026-12-22T10:00:00+3", "2026-12-22T10:00:00Zjunk",
                          "2025-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-22T10:00:00+05:60"})
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

// --seed repeats a run; without it every launch draws its own seed.
TEST(CommandLine, TheSeedIsTheGivenOneOrDrawnAnewForEveryLaunch) {
  AppOptions seeded;
  seeded.seed = 42;
  EXPECT_EQ(ChooseSeed(seeded), 42u);
  const AppOptions unseeded;
  // No fixed value can be expected without a given seed, so two draws are compared with each
  // other.
  const unsigned long long first = ChooseSeed(unseeded);
  EXPECT_NE(ChooseSeed(unseeded), first) << "two launches without --seed started from one seed";
}

}  // namespace
}  // namespace sky

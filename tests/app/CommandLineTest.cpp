#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/IsoTime.h"

namespace sky {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
  auto parsed = ParseCommandLine({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--lang",
                                  "uk_UA", "--seed", "42", "--now", "2026-01-01T00:00:00Z", "--size", "720x1280"});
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
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--size", "big"}, {"--size", "10x10"}, {"--seed", "-1"}, {"--frames"}, {"--headless"},
      {"--frames", "0"}};
  for (const auto& args : cases) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

TEST(CommandLine, AdsTakesOkOrFail) {
  EXPECT_EQ(ParseCommandLine({}).options.adsLoadsFail, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--ads", "fail"}).options.adsLoadsFail, true);
  EXPECT_EQ(ParseCommandLine({"--ads", "ok"}).options.adsLoadsFail, false);
  EXPECT_NE(ParseCommandLine({"--ads", "maybe"}).error, "");
}

TEST(IsoTime, ReadsUtcOffsetsAndFractions) {
  auto utc = ParseIsoTime("2026-12-22T10:00:00Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(Device::Clock::to_time_t(*utc), 1797933600);
  EXPECT_EQ(ParseIsoTime("2026-12-22T13:00:00+03:00"), utc);
  auto fractional = ParseIsoTime("2026-12-22T10:00:00.5000000Z");
  ASSERT_TRUE(fractional);
  EXPECT_NEAR(std::chrono::duration<double>(*fractional - *utc).count(), 0.5, 1e-6);
  for (const char* bad : {"yesterday", "2026-13-01T00:00:00", "2026-12-22T10:00:00+3", "2026-12-22T10:00:00Zjunk"})
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

}  // namespace
}  // namespace sky

/*
 * Checks that floats written by FormatFloat read back through ParseFloat unchanged, and pins the
 * exact text for ordinary and extreme numbers. Round trips are compared by bit pattern, because ==
 * takes 0 and -0 as equal and NaN as different from itself. Doubles have a format of their own,
 * checked at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/FloatText.h"

namespace sky {
namespace {

// A failed ASSERT in here leaves only this function, so the caller's loop goes on to its next
// value.
void ExpectRoundTrip(float value) {
  const std::string text = FormatFloat(value);
  const std::optional<float> back = ParseFloat(text);
  ASSERT_TRUE(back.has_value()) << text;
  // The text NaN does not say which of the many NaN patterns was written, so any NaN is accepted.
  if (std::isnan(value)) {
    EXPECT_TRUE(std::isnan(*back)) << text;
    return;
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(*back))
      << text << " read back as " << *back << " instead of " << value;
}

TEST(FloatText, WritesShortestGeneralForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Digits matter as well as size: 16777216 needs all eight and stays plain, while the smaller
  // 10000000 becomes 1E+07. Below one, 0.0001 is plain and 0.00001 becomes 1E-05. The exponent has
  // a sign and at least two digits.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {-3.0f, "-3"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {123.456f, "123.456"},
      {1000000.0f, "1000000"},
      {1234567.0f, "1234567"},
      {16777216.0f, "16777216"},
      {1e7f, "1E+07"},
      {123456789.0f, "1.2345679E+08"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {1e-5f, "1E-05"},
      {1.5e-6f, "1.5E-06"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::numeric_limits<float>::min(), "1.1754944E-38"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFloat(c.value), c.text);
  }
}

TEST(FloatText, SpecialValuesRoundTrip) {
  // 16777217 has no float of its own and is already 16777216 when it is stored here.
  const float values[] = {0.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          std::bit_cast<float>(std::uint32_t{0x007fffff}),  // largest denormal
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::epsilon(),
                          1.0f + std::numeric_limits<float>::epsilon(),
                          16777217.0f,
                          0.3f,
                          2.0f / 3.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (float v : values) ExpectRoundTrip(v);
}

// A spread over every exponent and sign: each 4099th bit pattern, about a million floats.
TEST(FloatText, EverySampledBitPatternRoundTrips) {
  int failures = 0;
  // The counter has 64 bits because a 32-bit one would wrap and never pass 0xffffffff. As 4099 is
  // 4096 + 3, the low twelve bits change from step to step too. Ten failures end the loop early.
  for (std::uint64_t bits = 0; bits <= 0xffffffffu && failures < 10; bits += 4099) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const std::string text = FormatFloat(value);
    const std::optional<float> back = ParseFloat(text);
    // back is tested first, so a failed parse counts as a difference and the empty optional is not
    // read.
    const bool same = back && (std::isnan(value) ? std::isnan(*back)
                                                  : std::bit_cast<std::uint32_t>(*back) == static_cast<std::uint32_t>(bits));
    if (!same) {
      ++failures;
      ADD_FAILURE() << "bits 0x" << std::hex << bits << " wrote " << text;
    }
  }
}

TEST(FloatText, ParsesSignsAndWhiteSpaceAndRejectsJunk) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Outer white space, one sign and a point without digits on one side are accepted. 1e50 is too
  // large for a float and gives nothing instead of infinity, although the word infinity is read.
  const Case cases[] = {
      {" 1.5 ", 1.5f},   {"+2", 2.0f},         {"\t-7\n", -7.0f},   {"1E+07", 1e7f},   {"1e-5", 1e-5f},
      {"1.", 1.0f},      {".5", 0.5f},         {"infinity", std::numeric_limits<float>::infinity()},
      {"", std::nullopt},  {"  ", std::nullopt},  {"abc", std::nullopt}, {"1.5x", std::nullopt},
      {"+-1", std::nullopt}, {"--1", std::nullopt}, {"1,5", std::nullopt}, {"1e50", std::nullopt},
      {"0x10", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseFloat(c.text), c.value);
  }
  // Checked apart from the table, where 0 == -0 would let a lost sign pass.
  const std::optional<float> negativeZero = ParseFloat("-0");
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_TRUE(std::signbit(*negativeZero));
}

TEST(FloatText, WritesShortestDoubleText) {
  struct Case {
    double value;
    const char* text;
  };
  // The exponent has a small e here, unlike in FormatFloat. 0.1 + 0.2 is not the double nearest to
  // 0.3, so it takes 17 digits to tell them apart.
  const Case cases[] = {{1.0, "1"}, {2.5, "2.5"}, {-0.1, "-0.1"}, {0.1 + 0.2, "0.30000000000000004"},
                        {1e20, "1e+20"}, {1.0 / 3.0, "0.3333333333333333"}, {0.0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestDoubleText(c.value), c.text);
  }
}

}  // namespace
}  // namespace sky

#include "platform/json/EntryFields.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// Whole numbers within [min, max] read; anything else is the entry's failure. Non-negative numbers are held unsigned
// by the JSON reader, negative ones signed: both forms keep both bounds.
TEST(EntryFields, AWholeNumberKeepsBothBoundsInEitherForm) {
  struct Case {
    const char* json;
    int min, max;
    bool reads;
  };
  const Case cases[] = {
      {"0", 1, 10, false},   {"1", 1, 10, true},    {"10", 1, 10, true},  {"11", 1, 10, false},
      {"-1", 0, 10, false},  {"-3", -5, 5, true},   {"-6", -5, 5, false}, {"4", -5, 5, true},
      {"1.5", 0, 10, false}, {"\"3\"", 0, 10, false}, {"18446744073709551615", 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Json::Value value = Json::Value::parse(c.json);
    bool read = true;
    try {
      const int n = entry::WholeNumber(value, "n", c.min, c.max);
      EXPECT_EQ(std::to_string(n), c.json);
    } catch (const entry::BadEntry& bad) {
      read = false;
      EXPECT_NE(bad.what.find("n must be a whole number from " + std::to_string(c.min)), std::string::npos) << bad.what;
    }
    EXPECT_EQ(read, c.reads);
  }
}

}  // namespace
}  // namespace sky

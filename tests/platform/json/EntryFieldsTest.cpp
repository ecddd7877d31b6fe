#include "platform/json/EntryFields.h"

#include <gtest/gtest.h>

namespace sky::entry {
namespace {

// Non-negative numbers are read as unsigned by the JSON library: the lower bound holds for them as for negatives.
TEST(EntryFields, WholeNumberKeepsBothBoundsWhateverTheSign) {
  struct Case {
    const char* text;
    int min, max;
    bool good;
  };
  const Case cases[] = {{"0", 1, 5, false}, {"1", 1, 5, true},  {"5", 1, 5, true},   {"6", 1, 5, false},
                        {"-1", -1, 5, true}, {"-2", -1, 5, false}, {"0", 0, 0, true}, {"1.5", 0, 5, false},
                        {"18446744073709551615", 0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json::Value value = Json::Value::parse(c.text);
    if (c.good) EXPECT_EQ(WholeNumber(value, "n", c.min, c.max), std::stoi(c.text));
    else EXPECT_THROW(WholeNumber(value, "n", c.min, c.max), BadEntry);
  }
}

}  // namespace
}  // namespace sky::entry

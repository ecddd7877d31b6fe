#include "presentation/LocalizationTable.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(LocalizationTable, MemberNamesMatchWithoutCaseAndOtherMembersMeanNothing) {
  LocalizationTable table;
  const auto result = ReadLocalizationText(
      "\xEF\xBB\xBF"
      R"({"$id": "1", "version": 3, "ITEMS": {
            "$type": {"key": "TypeTxt", "value": "kept as an entry"},
            "x": {"Key": "DayTxt", "VALUE": "Day", "comment": "ignored"},
            "y": {"key": "DateTxt", "value": "2026-12-22T10:00:00Z"},
            "z": {"key": "Count", "value": 7}}})",
      table);
  EXPECT_TRUE(result.complete) << result.problem;
  const LocalizationTable expected = {
      {"TypeTxt", "kept as an entry"}, {"DayTxt", "Day"}, {"DateTxt", "2026-12-22T10:00:00Z"}, {"Count", "7"}};
  EXPECT_EQ(table, expected);
}

TEST(LocalizationTable, ReadStopsAtTheFirstBadEntryKeepingTheOnesBefore) {
  struct Case {
    const char* name;
    const char* items;
    std::string problem;
  };
  const Case cases[] = {
      {"repeated key", R"({"a": {"key": "A", "value": "1"}, "b": {"key": "A", "value": "2"}, "c": {"key": "C", "value": "3"}})",
       "entry 2 repeats the key \"A\""},
      {"entry without a value", R"({"a": {"key": "A", "value": "1"}, "b": {"key": "B"}, "c": {"key": "C", "value": "3"}})",
       "entry 2 (\"b\") has no text key and value"},
      {"entry that is not an object", R"({"a": {"key": "A", "value": "1"}, "b": "B", "c": {"key": "C", "value": "3"}})",
       "entry 2 (\"b\") has no text key and value"},
      {"key that is not text", R"({"a": {"key": "A", "value": "1"}, "b": {"key": null, "value": "x"}})",
       "entry 2 (\"b\") has no text key and value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationTable table;
    const auto result = ReadLocalizationText(std::string(R"({"items": )") + c.items + "}", table);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(table, (LocalizationTable{{"A", "1"}}));
  }
}

TEST(LocalizationTable, TextWithoutAnItemsObjectGivesNoEntries) {
  for (const char* text : {"", "[]", "{}", R"({"items": "none"})", R"({"items": [1, 2]})", "{\"items\": {", "\"items\""}) {
    SCOPED_TRACE(text);
    LocalizationTable table;
    const auto result = ReadLocalizationText(text, table);
    EXPECT_FALSE(result.complete);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_TRUE(table.empty());
  }
}

}  // namespace
}  // namespace sky

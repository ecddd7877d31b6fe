/*
 * Reads language texts given as JSON strings and compares the resulting table and problem list.
 * Entries are taken in file order until the first bad one, which is reported and ends the read
 * with the earlier entries kept. A text without a usable items object yields one problem and an
 * empty table.
 */
#include "presentation/LocalizationTable.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(LocalizationTable, MemberNamesMatchWithoutCaseAndOtherMembersMeanNothing) {
  // The text opens with a UTF-8 byte order mark, which must not upset the parser. Names match in
  // any case, and the first match wins: "w" has both "KEY" and "key", and gives "Flag". "$type"
  // inside the items is an ordinary entry, and 7.5 and true become text.
  const auto result = ReadLocalizationText(
      "\xEF\xBB\xBF"
      R"({"$id": "1", "version": 3, "ITEMS": {
            "$type": {"key": "TypeTxt", "value": "kept as an entry"},
            "x": {"Key": "DayTxt", "VALUE": "Day", "comment": "ignored"},
            "y": {"key": "DateTxt", "value": "2026-12-22T10:00:00Z"},
            "z": {"key": "Count", "value": 7.5}, "w": {"KEY": "Flag", "value": true, "key": "not this one"}}})");
  // The streamed part is evaluated only on failure, so front() is not called on an empty problem
  // list.
  EXPECT_TRUE(result.clean()) << result.problems.front().Text();
  const LocalizationTable expected = {
      {"TypeTxt", "kept as an entry"}, {"DayTxt", "Day"}, {"DateTxt", "2026-12-22T10:00:00Z"}, {"Count", "7.5"},
      {"Flag", "true"}};
  EXPECT_EQ(result.value, expected);
}

TEST(LocalizationTable, ReadStopsAtTheFirstBadEntryKeepingTheOnesBefore) {
  struct Case {
    const char* name;
    const char* items;
    std::string entry;
    std::string what;
  };
  // Entries are counted from one. A repeated key is named in the message, while a malformed entry
  // is identified by its member name in brackets.
  const Case cases[] = {
      {"repeated key", R"({"a": {"key": "A", "value": "1"}, "b": {"key": "A", "value": "2"}, "c": {"key": "C", "value": "3"}})",
       "entry 2", "repeats the key \"A\""},
      {"entry without a value", R"({"a": {"key": "A", "value": "1"}, "b": {"key": "B"}, "c": {"key": "C", "value": "3"}})",
       "entry 2 (\"b\")", "has no text key and value"},
      {"entry that is not an object", R"({"a": {"key": "A", "value": "1"}, "b": "B", "c": {"key": "C", "value": "3"}})",
       "entry 2 (\"b\")", "has no text key and value"},
      {"key that is not text", R"({"a": {"key": "A", "value": "1"}, "b": {"key": null, "value": "x"}})",
       "entry 2 (\"b\")", "has no text key and value"},
      {"value that is an object", R"({"a": {"key": "A", "value": "1"}, "b": {"key": "B", "value": {"text": "x"}}})",
       "entry 2 (\"b\")", "has no text key and value"},
      {"entry that is a list", R"({"a": {"key": "A", "value": "1"}, "b": ["B", "x"], "c": {"key": "C", "value": "3"}})",
       "entry 2 (\"b\")", "has no text key and value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = ReadLocalizationText(std::string(R"({"items": )") + c.items + "}", "lang/Test.json");
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].file, "lang/Test.json");
    EXPECT_EQ(result.problems[0].entry, c.entry);
    EXPECT_EQ(result.problems[0].what, c.what);
    // "A" comes before the fault and stays; "C", where a case has it, comes after and must be
    // absent.
    EXPECT_EQ(result.value, (LocalizationTable{{"A", "1"}}));
  }
}

TEST(LocalizationTable, TextWithoutAnItemsObjectGivesNoEntries) {
  // In the last text "Items" matches first and is no object, so the well-formed "items" after it
  // is not used.
  for (const char* text : {"", "[]", "{}", R"({"items": "none"})", R"({"items": [1, 2]})", "{\"items\": {", "\"items\"",
                           R"({"Items": "none", "items": {"a": {"key": "A", "value": "1"}}})"}) {
    SCOPED_TRACE(text);
    const auto result = ReadLocalizationText(text);
    EXPECT_EQ(result.problems.size(), 1u);
    EXPECT_TRUE(result.value.empty());
  }
}

}  // namespace
}  // namespace sky

/*
 * Exercises the JSON layer at three levels: a plain text scan that finds nesting past a cap, the
 * strict parser with its compact writer, and a flat object reader that salvages what it can from
 * damaged text. The strict parser returns either a value or an error text, while the flat reader
 * returns the members it could read together with a list of problems. Inputs with very deep
 * nesting go through both, because bracket depth in a text is unbounded while the call stack is
 * not.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/FlatObjectReader.h"
#include "platform/json/Json.h"
#include "platform/json/JsonDepth.h"

namespace sky {
namespace {

// Nested(2) gives [[1]]. The depth must not be negative, since the cast would turn it into an
// enormous repeat count.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonDepth, FindsTheFirstBracketBeyondTheCap) {
  EXPECT_FALSE(Json::FindNestingBeyond(Nested(64), 64).has_value());
  // The result is a zero-based offset into the text: the 65th bracket sits at offset 64.
  EXPECT_EQ(Json::FindNestingBeyond(Nested(65), 64), std::optional<std::size_t>(64));
  // Braces and square brackets share one depth count: { at 0, { at 5 and [ at 10 make three
  // levels, so a cap of 2 is first passed at 10.
  EXPECT_EQ(Json::FindNestingBeyond(R"({"a":{"b":[1]}})", 2), std::optional<std::size_t>(10));
}

TEST(JsonDepth, BracketsInsideStringsDoNotCount) {
  // The outer array uses up the one allowed level. The second string starts with an escaped quote;
  // a scan that took it for the closing quote would count the brackets after it.
  EXPECT_FALSE(Json::FindNestingBeyond(R"(["[[[[", "\"[[[[", "{{{{"])", 1).has_value());
  // Five closers arrive with nothing open. An unsigned depth that wrapped below zero would put the
  // next [ far past the cap.
  EXPECT_FALSE(Json::FindNestingBeyond("]]]]][1]", 1).has_value());
}

TEST(JsonParse, RejectsAbsurdNestingWithoutCrashing) {
  // A parser that recursed once per level could run out of stack here, so the depth has to be
  // refused with an error.
  const Json::ParseResult result = Json::Parse(Nested(200000));
  EXPECT_FALSE(result.value.has_value());
  EXPECT_NE(result.error.find("nesting deeper than 64"), std::string::npos) << result.error;
}

TEST(JsonParse, ParsesInOrderAndDumpsCompact) {
  const Json::ParseResult result = Json::Parse(R"({ "z": 1, "a": [true, null], "m": "x\"y" })");
  ASSERT_TRUE(result.value.has_value()) << result.error;
  // Members come out in the order they were written, z before a, not sorted by key.
  EXPECT_EQ(Json::DumpCompact(*result.value), R"({"z":1,"a":[true,null],"m":"x\"y"})");
}

TEST(JsonParse, ReportsSyntaxErrorsAsText) {
  const Json::ParseResult result = Json::Parse(R"({"a": )");
  EXPECT_FALSE(result.value.has_value());
  EXPECT_FALSE(result.error.empty());
}

TEST(JsonDump, InvalidUtf8BecomesReplacementCharacter) {
  // The byte 0xFF never occurs in valid UTF-8; the writer puts U+FFFD, encoded as EF BF BD, in its
  // place.
  EXPECT_EQ(Json::DumpCompact(Json::Value(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

struct FlatCase {
  const char* name;
  std::string text;
  std::vector<std::string> keys;  // members kept, in order
  bool damaged;
};

// A member counts once its value is complete: in the text cut inside the string of "c", a and b
// are kept and c is dropped. Damage is wider than bad syntax, as a repeated key or a top level
// that is not an object is reported too.
TEST(FlatObjectReader, KeepsWhatParsesAndReportsDamage) {
  const FlatCase cases[] = {
      {"clean", R"({"a":1,"b":"x","c":-5})", {"a", "b", "c"}, false},
      {"empty object", "{}", {}, false},
      {"other value types are members too", R"({"a":true,"b":[1,{"x":2}],"c":1.5,"d":null})", {"a", "b", "c", "d"}, false},
      {"cut short keeps complete members", R"({"a":1,"b":"x","c":"unfinish)", {"a", "b"}, true},
      {"cut after a key", R"({"a":1,"b":)", {"a"}, true},
      {"trailing junk keeps the object", R"({"a":1} junk)", {"a"}, true},
      {"key twice keeps the first", R"({"a":1,"b":2,"a":3})", {"a", "b"}, true},
      {"not JSON", "not json", {}, true},
      {"empty text", "", {}, true},
      {"top level array", "[1,2]", {}, true},
      {"top level string", "\"x\"", {}, true},
      {"deep nesting keeps what came before", R"({"a":1,"b":)" + Nested(100000) + "}", {"a"}, true},
  };
  for (const FlatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Json::FlatObject object = Json::ReadFlatObject(c.text);
    std::vector<std::string> keys;
    for (const auto& m : object.members) keys.push_back(m.key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(object.damaged(), c.damaged) << Json::SummarizeProblems(object.problems);
  }
}

TEST(FlatObjectReader, KeepsTheFirstValueOfARepeatedKey) {
  const Json::FlatObject object = Json::ReadFlatObject(R"({"a":1,"a":"second"})");
  // The size is asserted first because indexing an empty vector below would be undefined.
  ASSERT_EQ(object.members.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(object.members[0].value), 1);
}

TEST(FlatObjectReader, TellsValueTypesApart) {
  // The value of "i" is -(2^53 + 1), which a double cannot hold, so an exact match shows that it
  // was not rounded through one. The value of "u" is 2^64 - 1, above the int64 range, and so
  // becomes OtherValue.
  const Json::FlatObject object = Json::ReadFlatObject(R"({"t":"x","i":-9007199254740993,"u":18446744073709551615,"o":{}})");
  ASSERT_EQ(object.members.size(), 4u);
  EXPECT_EQ(std::get<std::string>(object.members[0].value), "x");
  EXPECT_EQ(std::get<std::int64_t>(object.members[1].value), -9007199254740993);
  EXPECT_TRUE(std::holds_alternative<Json::OtherValue>(object.members[2].value));
  EXPECT_TRUE(std::holds_alternative<Json::OtherValue>(object.members[3].value));
}

}  // namespace
}  // namespace sky

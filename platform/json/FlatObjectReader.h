#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/JsonDepth.h"

namespace sky::Json {

// A member value that is neither a string nor an integer; names what it was.
struct OtherValue {
  std::string typeName;
};

struct FlatMember {
  std::string key;
  std::variant<std::string, std::int64_t, OtherValue> value;
};

// What could be read of a one-level JSON object, plus every problem met. No problems means the text was clean.
struct FlatObject {
  std::vector<FlatMember> members;  // in text order; a key met twice keeps its first value
  std::vector<std::string> problems;
  bool damaged() const { return !problems.empty(); }
};

// Reads a JSON object whose members are plain values (the shape of the preference file and the stored key-value text),
// salvaging what it can from damaged text: every member whose value was complete before a syntax error is kept, a
// nested array or object becomes an OtherValue, a repeated key is reported and its later value dropped.
// Never throws; nesting beyond maxDepth is cut off before the JSON library sees it.
FlatObject ReadFlatObject(std::string_view text, int maxDepth = kMaxNestingDepth);

// The first problem, and how many more there were: the body of the one log line a damaged load writes.
std::string SummarizeProblems(const std::vector<std::string>& problems);

}  // namespace sky::Json

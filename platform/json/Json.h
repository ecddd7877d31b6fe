#pragma once
// JSON helpers over nlohmann::ordered_json. This header pulls in the whole JSON library: include it only from .cpp files.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonDepth.h"

namespace sky::Json {

using Value = nlohmann::ordered_json;

struct ParseResult {
  std::optional<Value> value;  // empty when the text was rejected
  std::string error;           // one line saying why, when rejected
};

// Parses outside text. Nesting beyond maxDepth is rejected before the library sees the text.
ParseResult Parse(std::string_view text, int maxDepth = kMaxNestingDepth);

// Compact text with no white space, members in their stored order, UTF-8 kept as is
// (invalid UTF-8 in a string becomes U+FFFD rather than failing).
std::string DumpCompact(const Value& value);

}  // namespace sky::Json

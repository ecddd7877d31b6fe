#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/InsertionOrderedMap.h"

namespace sky {

// One entry of the preference store: a text or a 32-bit integer.
using PreferenceValue = std::variant<std::string, std::int32_t>;
using PreferenceEntries = InsertionOrderedMap<PreferenceValue>;

struct DecodedPreferences {
  PreferenceEntries entries;          // every entry that could be read
  std::vector<std::string> problems;  // empty when the text was clean
};

// The preference file is one compact JSON object: text entries are strings, integer entries are numbers.
std::string EncodePreferences(const PreferenceEntries& entries);
// Never fails: damaged text gives the entries that could be read plus the problems met.
DecodedPreferences DecodePreferences(std::string_view text);

}  // namespace sky

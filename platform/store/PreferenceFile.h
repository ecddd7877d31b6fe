#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/Loaded.h"
#include "platform/store/InsertionOrderedMap.h"

namespace sky {

// One entry of the preference store: a text or a 32-bit integer.
using PreferenceValue = std::variant<std::string, std::int32_t>;
using PreferenceEntries = InsertionOrderedMap<PreferenceValue>;

// Every entry that could be read, and the problems met (none when the text was clean).
using DecodedPreferences = Loaded<PreferenceEntries>;

// The preference file is one compact JSON object: text entries are strings, integer entries are numbers.
std::string EncodePreferences(const PreferenceEntries& entries);
// Never fails: damaged text gives the entries that could be read plus the problems met.
DecodedPreferences DecodePreferences(std::string_view text);

}  // namespace sky

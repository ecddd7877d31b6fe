#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/files/Loaded.h"

namespace sky {

using LocalizationTable = std::unordered_map<std::string, std::string>;

// Reads the entries of a language file's text in file order:
//   {"items": {"<any name>": {"key": "<key>", "value": "<text>"}, ...}}
// Member names are matched without regard to letter case and other members are ignored. Numbers and booleans are taken
// as their text. The read stops at the first problem (reported against `file`): text that is not JSON, no "items"
// object, an entry without a text key and value, or a key met before; the entries before it stay. A leading byte-order
// mark is skipped. The time taken grows in step with the length of the text.
Loaded<LocalizationTable> ReadLocalizationText(std::string_view text, const std::string& file = "");

}  // namespace sky

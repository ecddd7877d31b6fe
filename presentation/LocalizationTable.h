#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace sky {

using LocalizationTable = std::unordered_map<std::string, std::string>;

// What reading one language file gave.
struct LocalizationReadResult {
  bool complete = false;  // every entry was read
  std::string problem;    // why the read stopped early, when it did
};

// Adds the entries of a language file's text to `table` in file order:
//   {"items": {"<any name>": {"key": "<key>", "value": "<text>"}, ...}}
// Member names are matched without regard to letter case and other members are ignored. Numbers and booleans are taken
// as their text. The read stops at the first problem: text that is not JSON, no "items" object, an entry without a text
// key and value, or a key already in the table; the entries before it stay. A leading byte-order mark is skipped.
LocalizationReadResult ReadLocalizationText(std::string_view text, LocalizationTable& table);

}  // namespace sky

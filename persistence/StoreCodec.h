#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"
#include "platform/store/InsertionOrderedMap.h"

namespace sky {

// The key-value store's three maps, each enumerating its keys in the order they were first added.
struct StoreMaps {
  InsertionOrderedMap<std::string> strings;
  InsertionOrderedMap<std::int32_t> integers;
  InsertionOrderedMap<float> floats;
};

// The stored text: one compact JSON object {"s":..,"i":..,"f":..} whose members hold the encoded maps,
// each entry key + "&" + value, entries joined by "|", no escaping of any kind. An empty store is {"s":"","i":"","f":""}.
std::string EncodeStore(const StoreMaps& maps);

// Every entry that could be read, and the problems met (none when the text was well formed).
using DecodedStore = Loaded<StoreMaps>;
std::size_t EntryCount(const StoreMaps& maps);

// Never fails and touches no file. Damaged text keeps every entry that parses: a member that is missing or not a text
// gives an empty map, a piece without "&" and a value that is not a number are skipped, a key met twice keeps its
// first value. Parts after a second "&" are ignored, as the format defines, and are not damage.
DecodedStore DecodeStore(std::string_view text);

// A decimal 32-bit integer with optional surrounding white space and one leading sign.
std::optional<std::int32_t> ParseStoredInt(std::string_view text);

// The text with the format's separators "|" and "&" removed, for values that come from the player.
std::string WithoutStoreSeparators(std::string_view text);

// Whether a key or a text can be written as it is: a separator would split it at the next load, and bytes that are not
// UTF-8 would be written as replacement characters.
enum class StoreTextCheck { Clean, HoldsSeparators, NotUtf8 };
StoreTextCheck CheckStoreText(std::string_view text);
// What is wrong, to follow the name of the key or text in a log line.
std::string Describe(StoreTextCheck check);

}  // namespace sky

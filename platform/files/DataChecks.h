#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

// A check of one kind of shipped data file, written next to that file's reader: it reads its files from the assets
// folder and returns every problem it met (none when the data is good).
using DataCheckFunction = std::vector<DataProblem> (*)(const std::string& assetsFolder);

struct DataCheckEntry {
  const char* name;
  DataCheckFunction run;
};

// The text of `relativePath` under the assets folder; a missing or unreadable file adds one problem naming it.
std::optional<std::string> ReadDataFile(const std::string& assetsFolder, const std::string& relativePath,
                                        std::vector<DataProblem>& problems);

// The game's own read of a shipped content file (capped as content); a missing or unreadable file is logged once
// as its problem, and the caller goes on with its defaults.
std::optional<std::string> ReadShippedContent(const std::string& relativePath);

// A shipped content file read by its reader as the game reads it: its problems logged, the defaults when it cannot be
// read at all.
template <class Value>
Value LoadShippedContent(const std::string& relativePath, Loaded<Value> (*read)(std::string_view, const std::string&)) {
  const auto text = ReadShippedContent(relativePath);
  if (!text) return {};
  Loaded<Value> loaded = read(*text, relativePath);
  LogProblems(loaded.problems);
  return std::move(loaded.value);
}

}  // namespace sky

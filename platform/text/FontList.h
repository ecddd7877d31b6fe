#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky::text {

// What data/content/fonts.json says, before any font file is opened:
// {"defaultFont": "<name>", "rasterSizes": [px, ...], "fonts": {"<name>": ["<font file>", ...], ...}}.
struct FontList {
  std::string defaultFont;                       // empty when not given
  std::optional<std::vector<int>> rasterSizes;   // nothing when not given or none is usable
  std::vector<std::pair<std::string, std::vector<std::string>>> fonts;  // each font's fallback files, in file order
};

inline constexpr const char* kFontListFile = "content/fonts.json";

// Reads the list; a font entry that is not a list of paths is left out, and every problem names `file` and the member.
// Never throws, never logs.
Loaded<FontList> ReadFontList(std::string_view json, const std::string& file = kFontListFile);
// A font file's path as the list names it, relative ones taken from the list's own folder.
std::string ResolveFontPath(const std::string& path, const std::string& baseDir);

// The data check of the font list of the assets folder.
std::vector<DataProblem> CheckFontList(const std::string& assetsFolder);

}  // namespace sky::text

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

// One supported language: its stored identity, its name in the settings panel, its text file in the streaming-assets
// folder and the font its texts are drawn with (a font name of data/content/fonts.json).
struct Languages {
  std::string NameLang;
  std::string DisplayNameLang;
  std::string FileNameLang;
  std::string font;
};

// The language list of the streaming-assets folder.
inline constexpr const char* kLanguageListFile = "content/languages.json";

// Reads the language list ({"languages": [{NameLang, DisplayNameLang, FileNameLang, font}]}). An entry that lacks a
// member is left out and reported as a problem of `file`. Never throws, never logs.
Loaded<std::vector<Languages>> ReadLanguageList(std::string_view json, const std::string& file = kLanguageListFile);
// The game's list from the streaming-assets folder; every problem logs one line.
std::vector<Languages> LoadGameLanguages();

// The data check of the language list and of every language file it names: each must read whole, every language file
// must hold exactly the keys of the first one, and every language's font must be in the font list.
std::vector<DataProblem> CheckLanguageData(const std::string& assetsFolder);

// Every language file under lang/ of the assets folder must hold every key of `keys`: one problem of `file` (the
// content file that uses the keys) per key missing from a language. A damaged language file is left to the check
// above.
void CheckTextKeysInEveryLanguage(const std::string& assetsFolder, const std::vector<std::string>& keys,
                                  const std::string& file, std::vector<DataProblem>& problems);

}  // namespace sky

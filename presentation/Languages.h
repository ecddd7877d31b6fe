#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// One supported language: its stored identity, its name in the settings panel, its text file in the streaming-assets
// folder and the font its texts are drawn with (a font name of data/content/fonts.json).
struct Languages {
  std::string NameLang;
  std::string DisplayNameLang;
  std::string FileNameLang;
  std::string font;
};

// Reads the language list (data/content/languages.json: {"languages": [{NameLang, DisplayNameLang, FileNameLang, font}]}).
// Entries that lack a member are skipped; every problem logs one line. Never throws.
std::vector<Languages> ReadLanguageList(std::string_view json);
// The game's list from the streaming-assets folder.
std::vector<Languages> LoadGameLanguages();

}  // namespace sky

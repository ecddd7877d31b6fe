#include "app/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "presentation/Languages.h"
#include "presentation/LocalizationTable.h"

namespace sky {

namespace {

// The sound catalogues must load and hold every effect the game plays.
std::string CheckSoundData(const std::string& assetsFolder) {
  const std::string sounds = assetsFolder + "/content/sounds.json", music = assetsFolder + "/content/music.json";
  try {
    auto recipes = LoadEffectRecipes(Files::ReadAllText(sounds).value_or(""));
    if (auto missing = MissingGameEffects(recipes); !missing.empty()) return sounds + ": no effect " + missing.front();
    if (LoadMusicCatalogue(Files::ReadAllText(music).value_or("")).empty()) return music + ": no tracks";
  } catch (const SoundDataError& e) {
    return e.what();
  }
  return "";
}

// Every listed language must have a file that reads whole, with exactly the keys of the first (English) file.
std::string CheckLanguageData(const std::string& assetsFolder) {
  const std::string listPath = assetsFolder + "/content/languages.json";
  const auto languages = ReadLanguageList(Files::ReadAllText(listPath).value_or(""));
  if (languages.empty()) return listPath + ": no languages";
  std::set<std::string> referenceKeys;
  for (const auto& language : languages) {
    const std::string path = assetsFolder + "/" + language.FileNameLang;
    LocalizationTable table;
    const auto result = ReadLocalizationText(Files::ReadAllText(path, ReadCap::kLanguageFile).value_or(""), table);
    if (!result.complete) return path + ": " + result.problem;
    std::set<std::string> keys;
    for (const auto& [key, text] : table) keys.insert(key);
    if (referenceKeys.empty()) referenceKeys = keys;
    if (keys != referenceKeys) return path + ": its keys differ from those of " + languages.front().FileNameLang;
  }
  return "";
}

}  // namespace

int CheckData(const std::string& assetsFolder, std::ostream& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(assetsFolder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    out << "cannot read " << assetsFolder << ": " << ec.message() << '\n';
    return 1;
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const bool language = path.parent_path().filename() == "lang";
    auto text = Files::ReadAllText(path.string(), language ? ReadCap::kLanguageFile : ReadCap::kContentFile);
    std::string_view body = text ? std::string_view(*text) : std::string_view();
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    auto parsed = Json::Parse(body);
    if (!text || !parsed.value) {
      out << path.string() << ": " << (text ? parsed.error : "cannot be read") << '\n';
      return 1;
    }
  }
  for (auto check : {CheckSoundData, CheckLanguageData}) {
    if (std::string problem = check(assetsFolder); !problem.empty()) {
      out << problem << '\n';
      return 1;
    }
  }
  out << files.size() << " data files read, all well formed\n";
  return 0;
}

}  // namespace sky

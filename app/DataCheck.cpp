#include "app/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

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
    auto text = Files::ReadAllText(path.string());
    std::string_view body = text ? std::string_view(*text) : std::string_view();
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    auto parsed = Json::Parse(body);
    if (!text || !parsed.value) {
      out << path.string() << ": " << (text ? parsed.error : "cannot be read") << '\n';
      return 1;
    }
  }
  if (std::string problem = CheckSoundData(assetsFolder); !problem.empty()) {
    out << problem << '\n';
    return 1;
  }
  out << files.size() << " data files read, all well formed\n";
  return 0;
}

}  // namespace sky

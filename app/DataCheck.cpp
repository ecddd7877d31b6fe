/*
 * Checks an assets folder in two passes and reports the problems together at the end. The first
 * pass walks the folder for .json files and tests that each can be read within its size cap and
 * parsed; the second runs the content checks of kDataChecks. Both add to one list of DataProblem,
 * and whether that list is empty decides the return value. The second pass runs even when the
 * first found problems, so one broken file may be named by both.
 */
#include "app/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "art/looks/CubeLookLoader.h"
#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "economy/ShopCatalogue.h"
#include "economy/DailyPrizeList.h"
#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/FontList.h"
#include "platform/text/Utf8.h"
#include "presentation/Languages.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/LevelSceneLayout.h"
#include "scenes/MainMenuLayout.h"
#include "scenes/MusicShopOffer.h"
#include "scenes/RatingGameLayout.h"
#include "scenes/PanelStyle.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShopPanelLayout.h"
#include "services/AdsSettings.h"
#include "services/GamesServiceIds.h"
#include "world/WorldData.h"
#include "services/StoreSettings.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Supplies the second argument of CheckTutorialData, so that the check fits the table, whose
// entries are called with the folder alone.
std::vector<DataProblem> CheckTutorialDataAndTexts(const std::string& assetsFolder) {
  return CheckTutorialData(assetsFolder, CheckTextKeysInEveryLanguage);
}

// Every kind of content file the game reads, each checked by the function its reader provides. A new kind of content
// file adds its line here.
constexpr DataCheckEntry kDataChecks[] = {
    {"languages", CheckLanguageData}, {"sounds", CheckSoundData},  {"music", CheckMusicData},
    {"ads", CheckAdsSettings},        {"fonts", text::CheckFontList}, {"figures", CheckFigureData},
    {"materials", CheckMaterialData}, {"tutorial", CheckTutorialDataAndTexts}, {"ratinggame", CheckRatingGameData},
    {"leaderboards", CheckLeaderboardSettings}, {"leaderboardpanels", CheckLeaderboardPanelData},
    {"world", CheckWorldDataFile},
    {"menu", CheckMainMenuData},
    {"shop", CheckShopData},
    {"shoplayout", CheckShopLayoutData},
    {"levelscene", CheckLevelSceneData},
    {"dailyprizes", CheckDailyPrizeData},
    {"store", CheckStoreSettings},
    {"musicshop", CheckMusicShopData},
    {"settings", CheckSettingsPanelData},
    {"panelstyle", CheckPanelStyleData},
};

// The path as the assets folder's files are named elsewhere ("content/music.json"). Lexical, so that a path that
// cannot be resolved is still named.
std::string Relative(const fs::path& path, const std::string& assetsFolder) {
  // "/data/content/music.json" against "/data" gives "content/music.json". The result is empty
  // when no relative path can be formed and "." for the folder itself; the full path is kept in
  // both cases, so a message has a usable name.
  const fs::path relative = path.lexically_relative(assetsFolder);
  return (relative.empty() || relative == "." ? path : relative).generic_string();
}

// The JSON files under `folder`, walked without ever throwing: a folder or entry that cannot be read is a problem.
void CollectJsonFiles(const fs::path& folder, const std::string& assetsFolder, std::vector<fs::path>& files,
                      std::vector<DataProblem>& problems) {
  std::error_code ec;
  // If the folder cannot be opened, ec is set, the loop is skipped and the problem is added after
  // it.
  fs::directory_iterator it(folder, ec), end;
  // A failed increment sets ec and ends the walk of this folder. The files gathered up to then
  // stay in the list and are still checked.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    // symlink_status describes the link and not its target, which keeps a link to a parent folder
    // from causing endless recursion. If the status cannot be read, the entry counts as no folder
    // and is judged by its extension.
    const bool isFolder = fs::is_directory(it->symlink_status(statusError));  // linked folders are not followed
    if (isFolder) CollectJsonFiles(it->path(), assetsFolder, files, problems);
    else if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) problems.push_back({Relative(folder, assetsFolder), "", "the folder cannot be read: " + ec.message()});
}

std::vector<DataProblem> CheckJsonSyntax(const std::string& assetsFolder, std::size_t& fileCount) {
  std::vector<DataProblem> problems;
  std::vector<fs::path> files;
  CollectJsonFiles(assetsFolder, assetsFolder, files, problems);
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  // Counts the files found, readable or not. CheckData prints the number only when there were no
  // problems, and then it is also the number read.
  fileCount = files.size();
  for (const auto& path : files) {
    const std::string name = Relative(path, assetsFolder);
    std::error_code statusError;
    const fs::file_status status = fs::status(path, statusError);
    // Unlike the walk, fs::status follows links: a link to a regular file passes and a dangling
    // one is a problem. The test comes before the read because opening something like a pipe could
    // block.
    if (statusError || !fs::is_regular_file(status)) {
      problems.push_back({name, "", statusError ? "cannot be read: " + statusError.message() : "is not a regular file"});
      continue;
    }
    // Only files lying directly in a folder named "lang" get the language cap; a file in a
    // subfolder of it gets the ordinary one.
    const bool language = path.parent_path().filename() == "lang";
    const std::size_t cap = language ? ReadCap::kLanguageFile : ReadCap::kContentFile;
    auto text = Files::ReadAllText(path.string(), cap);
    if (!text) {
      problems.push_back({name, "", "the file cannot be read: " + Files::ReadRefusal(path.string(), cap)});
      continue;
    }
    // A leading byte order mark is dropped first, so it does not count as a syntax error.
    if (auto parsed = Json::Parse(text::WithoutUtf8Bom(*text)); !parsed.value) problems.push_back({name, "", parsed.error});
  }
  return problems;
}

}  // namespace

int CheckData(const std::string& assetsFolder, std::ostream& out) {
  std::size_t fileCount = 0;
  std::vector<DataProblem> problems = CheckJsonSyntax(assetsFolder, fileCount);
  // Has to live until the loop below is done, since the checks that depend on the style run at
  // different places in the table.
  const PanelStyleUnderCheck style(assetsFolder);  // the layouts' colours, sizes and buttons name this folder's style
  for (const auto& check : kDataChecks) {
    // The checks run in table order and return their findings, so a problem in one kind of content
    // does not keep the later kinds from being checked.
    const std::vector<DataProblem> found = check.run(assetsFolder);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  for (const auto& problem : problems) out << problem.Text() << '\n';
  if (!problems.empty()) {
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the data of " << assetsFolder
        << '\n';
    return 1;
  }
  out << fileCount << " data files read, all well formed; checked:";
  for (const auto& check : kDataChecks) out << ' ' << check.name;
  out << '\n';
  return 0;
}

}  // namespace sky

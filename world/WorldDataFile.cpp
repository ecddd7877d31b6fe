/*
 * Reads the world data in two ways that share ReadWorldData and CheckWorldData. The check gathers
 * parse problems, then unfit values, then text keys absent from the English table, and returns
 * them as one list. The load reads the shipped content, logs the first two kinds and returns the
 * world regardless.
 */
#include "world/WorldData.h"

#include "platform/files/DataChecks.h"
#include "presentation/LocalizationTable.h"

namespace sky {
namespace {

// Every language file holds the same keys (the language check sees to that), so the English one stands for all.
constexpr const char* kReferenceLanguageFile = "lang/English.json";

void CheckKeysAreTranslated(const std::string& assetsFolder, const WorldData& world, std::vector<DataProblem>& problems) {
  // Filled by the read but dropped, so a missing language file is not reported twice.
  std::vector<DataProblem> unread;
  const auto text = ReadDataFile(assetsFolder, kReferenceLanguageFile, unread);
  if (!text) return;  // the language check names the missing file
  const Loaded<LocalizationTable> table = ReadLocalizationText(*text, kReferenceLanguageFile);
  const auto check = [&](const std::string& key, const std::string& where) {
    if (!table.value.count(key))
      problems.push_back({kWorldDataFile, where, "the key \"" + key + "\" is not in " + kReferenceLanguageFile});
  };
  for (const WorldLevel& level : world.levels) {
    const std::string where = "level \"" + level.sceneName + "\"";
    check(level.keyLevelName, where);
    for (const WorldLandmark& landmark : level.BuildLevels) {
      check(landmark.KeyNameBuild, where + ": landmark \"" + landmark.KeyNameBuild + "\"");
      // The landmark is still identified by its name key, so both of its messages point to the
      // same place.
      check(landmark.KeyDescriptionBuild, where + ": landmark \"" + landmark.KeyNameBuild + "\"");
    }
  }
}

}  // namespace

std::vector<DataProblem> CheckWorldDataFile(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kWorldDataFile, problems);
  if (!text) return problems;
  const Loaded<WorldData> read = ReadWorldData(*text);
  // Assignment replaces the list, so it has to come before the later additions.
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckWorldData(read.value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  CheckKeysAreTranslated(assetsFolder, read.value, problems);
  return problems;
}

WorldData LoadWorldData() {
  const auto text = ReadShippedContent(kWorldDataFile);
  // Without text the caller gets a default-constructed world.
  if (!text) return {};
  Loaded<WorldData> read = ReadWorldData(*text);
  LogProblems(read.problems);
  LogProblems(CheckWorldData(read.value));
  // A member of a local is not moved implicitly; without std::move the world would be copied.
  return std::move(read.value);
}

}  // namespace sky

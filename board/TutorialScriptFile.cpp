/*
 * Reads the tutorial script and checks it as data. The check parses the script and holds it
 * against the figure catalogue, gathering the problems of both steps in one list, and then hands
 * the script's text keys to a check the caller may supply.
 */
#include <algorithm>

#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "platform/files/DataChecks.h"

namespace sky {
namespace {

std::vector<std::string> TextKeys(const TutorialScript& script) {
  std::vector<std::string> keys = {script.doneText, script.skipText};
  for (const TutorialBoard& board : script.boards)
    for (const TutorialMission& mission : board.missions) keys.push_back(mission.text);
  std::sort(keys.begin(), keys.end());
  // Unique drops only neighbouring repeats, so the sort must come first.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::erase(keys, std::string());
  return keys;
}

}  // namespace

std::vector<DataProblem> CheckTutorialData(const std::string& assetsFolder, TextKeysCheck checkTextKeys) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kTutorialScriptFile, problems);
  const auto figureText = ReadDataFile(assetsFolder, kFigureCatalogueFile, problems);
  // Both reads come before this test, so one run can report trouble with either file.
  if (!text || !figureText) return problems;
  const Loaded<TutorialScript> read = ReadTutorialScript(*text);
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckTutorialScript(read.value, ReadFigureCatalogue(*figureText).value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  if (checkTextKeys) checkTextKeys(assetsFolder, TextKeys(read.value), kTutorialScriptFile, problems);
  return problems;
}

TutorialScript LoadTutorialScript() { return LoadShippedContent(kTutorialScriptFile, &ReadTutorialScript); }

}  // namespace sky

#include <algorithm>
#include <filesystem>

#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> TextKeys(const TutorialScript& script) {
  std::vector<std::string> keys = {script.doneText, script.skipText};
  for (const TutorialBoard& board : script.boards)
    for (const TutorialMission& mission : board.missions) keys.push_back(mission.text);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::erase(keys, std::string());
  return keys;
}

// Every language file under lang/ must hold every text key the tutorial shows.
void CheckTextKeys(const std::string& assetsFolder, const TutorialScript& script, std::vector<DataProblem>& problems) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fs::path(assetsFolder) / "lang", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  const std::vector<std::string> keys = TextKeys(script);
  for (const fs::path& path : files) {
    const std::string name = "lang/" + path.filename().string();
    const auto text = Files::ReadAllText(path.string(), ReadCap::kLanguageFile);
    const auto parsed = text ? Json::Parse(text::WithoutUtf8Bom(*text)) : Json::ParseResult{};
    const Json::Value* items = parsed.value && parsed.value->is_object() && parsed.value->contains("items")
                                   ? &(*parsed.value)["items"]
                                   : nullptr;
    if (!items || !items->is_object()) continue;  // the language check names a damaged file
    for (const std::string& key : keys)
      if (!items->contains(key))
        problems.push_back({kTutorialScriptFile, "", "the text key " + key + " is missing from " + name});
  }
}

}  // namespace

std::vector<DataProblem> CheckTutorialData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kTutorialScriptFile, problems);
  const auto figureText = ReadDataFile(assetsFolder, kFigureCatalogueFile, problems);
  if (!text || !figureText) return problems;
  const Loaded<TutorialScript> read = ReadTutorialScript(*text);
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckTutorialScript(read.value, ReadFigureCatalogue(*figureText).value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  CheckTextKeys(assetsFolder, read.value, problems);
  return problems;
}

TutorialScript LoadTutorialScript() {
  const auto text = ReadShippedContent(kTutorialScriptFile);
  if (!text) return {};
  Loaded<TutorialScript> read = ReadTutorialScript(*text);
  LogProblems(read.problems);
  return std::move(read.value);
}

}  // namespace sky

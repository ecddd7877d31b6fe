/*
 * Reads the game's language list and checks the language data. ReadLanguageList does the parsing
 * for both LoadGameLanguages, which logs problems and keeps the usable entries, and
 * CheckLanguageData, which collects the problems and goes on to compare fonts and text keys.
 * CheckTextKeysInEveryLanguage works apart from the list: it looks for given keys in the JSON
 * files of the lang folder. Problems are gathered in vectors, so one bad entry or file does not
 * hide those after it.
 */
#include "presentation/Languages.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/core/Log.h"
#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/FontList.h"
#include "platform/text/Utf8.h"
#include "presentation/LocalizationTable.h"

namespace sky {
namespace {

constexpr const char* kMemberNames[] = {"NameLang", "DisplayNameLang", "FileNameLang", "font"};

// The first member of kMemberNames that is not a non-empty text, nullptr when all are.
const char* ReadMembers(const Json::Value& entry, Languages& into) {
  // The order must match kMemberNames, since both arrays are walked with one index: index 2 reads
  // "FileNameLang" into FileNameLang.
  std::string* fields[] = {&into.NameLang, &into.DisplayNameLang, &into.FileNameLang, &into.font};
  for (std::size_t i = 0; i < std::size(kMemberNames); ++i) {
    const auto it = entry.find(kMemberNames[i]);
    // Members before the faulty one have already been stored by now, so on a non-null result the
    // caller must discard the entry.
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return kMemberNames[i];
    *fields[i] = it->get<std::string>();
  }
  return nullptr;
}

std::set<std::string> KeysOf(const LocalizationTable& table) {
  std::set<std::string> keys;
  for (const auto& [key, text] : table) keys.insert(key);
  return keys;
}

// A file of the same language list must hold the same keys as the reference file: the first key one has and the other
// lacks is named.
std::optional<DataProblem> KeysDiffer(const std::set<std::string>& keys, const std::string& file,
                                      const std::set<std::string>& reference, const std::string& referenceFile) {
  // At most one difference is returned per file. With reference keys a, b and file keys a, c, the
  // missing b is named and c is not mentioned.
  for (const auto& key : reference)
    if (!keys.contains(key)) return DataProblem{file, "key \"" + key + "\"", "is missing; " + referenceFile + " has it"};
  for (const auto& key : keys)
    if (!reference.contains(key)) return DataProblem{file, "key \"" + key + "\"", "is not in " + referenceFile};
  return std::nullopt;
}

// Each language's font must be a font of the font list; the list's own problems are reported by its own check.
void CheckFontsAreListed(const std::string& assetsFolder, const std::vector<Languages>& languages,
                         std::vector<DataProblem>& problems) {
  std::vector<DataProblem> ignored;
  const auto fontText = ReadDataFile(assetsFolder, text::kFontListFile, ignored);
  if (!fontText) return;
  const text::FontList fonts = text::ReadFontList(*fontText).value;
  for (const auto& language : languages) {
    const bool listed = std::any_of(fonts.fonts.begin(), fonts.fonts.end(),
                                    [&](const auto& font) { return font.first == language.font; });
    if (!listed)
      problems.push_back({kLanguageListFile, "language \"" + language.NameLang + "\"",
                          "names the font \"" + language.font + "\", which " + text::kFontListFile + " does not list"});
  }
}

}  // namespace

Loaded<std::vector<Languages>> ReadLanguageList(std::string_view json, const std::string& file) {
  Loaded<std::vector<Languages>> out;
  const auto parsed = Json::Parse(json);
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  // A root that is not an object gets the end iterator, so it takes the same error path as an
  // object without the member.
  const auto entries = parsed.value->is_object() ? parsed.value->find("languages") : parsed.value->end();
  if (entries == parsed.value->end() || !entries->is_array()) {
    out.Problem(file, "", "no \"languages\" list");
    return out;
  }
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const Json::Value& entry = (*entries)[i];
    const std::string where = "languages[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      out.Problem(file, where, "is not an object");
      continue;
    }
    Languages language;
    // A bad entry is reported and skipped while the later ones are still read; the index in
    // `where` is the position in the file, not in the result.
    if (const char* missing = ReadMembers(entry, language))
      out.Problem(file, where, std::string("has no text \"") + missing + "\"; the language is left out");
    else
      out.value.push_back(std::move(language));
  }
  return out;
}

std::vector<Languages> LoadGameLanguages() {
  const std::string path = Files::StreamingAssetPath(kLanguageListFile);
  auto text = Files::ReadAllText(path);
  if (!text) {
    Debug::LogError("Cannot read the language list: " + path);
    return {};
  }
  Loaded<std::vector<Languages>> list = ReadLanguageList(*text, path);
  LogProblems(list.problems);
  // The member is moved explicitly because returning a member of a local would copy it.
  return std::move(list.value);
}

std::vector<DataProblem> CheckLanguageData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto listText = ReadDataFile(assetsFolder, kLanguageListFile, problems);
  if (!listText) return problems;
  const Loaded<std::vector<Languages>> list = ReadLanguageList(*listText);
  problems = list.problems;
  // Reported only when nothing else was: a list whose entries were all rejected already has a
  // problem for each.
  if (list.value.empty() && problems.empty()) problems.push_back({kLanguageListFile, "", "lists no languages"});
  CheckFontsAreListed(assetsFolder, list.value, problems);
  std::set<std::string> referenceKeys;
  // Points into list.value, which is const and outlives the loop, so the address stays valid.
  const std::string* referenceFile = nullptr;
  for (const auto& language : list.value) {
    const auto text = ReadDataFile(assetsFolder, language.FileNameLang, problems);
    if (!text) continue;
    const Loaded<LocalizationTable> table = ReadLocalizationText(*text, language.FileNameLang);
    problems.insert(problems.end(), table.problems.begin(), table.problems.end());
    // A table with problems is neither compared nor used as the reference, so the reference is the
    // first language in list order whose file reads without problems.
    if (!table.clean()) continue;
    if (!referenceFile) {
      referenceKeys = KeysOf(table.value);
      referenceFile = &language.FileNameLang;
    } else if (auto problem = KeysDiffer(KeysOf(table.value), language.FileNameLang, referenceKeys, *referenceFile)) {
      problems.push_back(std::move(*problem));
    }
  }
  return problems;
}

void CheckTextKeysInEveryLanguage(const std::string& assetsFolder, const std::vector<std::string>& keys,
                                  const std::string& file, std::vector<DataProblem>& problems) {
  namespace fs = std::filesystem;
  // Directory errors go to this code instead of being thrown; a missing folder gives no files and
  // therefore no problems here.
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fs::path(assetsFolder) / "lang", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting keeps the report in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    const auto text = Files::ReadAllText(path.string(), ReadCap::kLanguageFile);
    const auto parsed = text ? Json::Parse(text::WithoutUtf8Bom(*text)) : Json::ParseResult{};
    const Json::Value* items = parsed.value && parsed.value->is_object() && parsed.value->contains("items")
                                   ? &(*parsed.value)["items"]
                                   : nullptr;
    // Files that cannot be read or parsed, or hold no "items" object, are passed over without a
    // problem entry.
    if (!items || !items->is_object()) continue;
    for (const std::string& key : keys)
      if (!items->contains(key))
        problems.push_back({file, "", "the text key " + key + " is missing from lang/" + path.filename().string()});
  }
}

}  // namespace sky

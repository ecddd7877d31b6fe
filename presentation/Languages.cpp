#include "presentation/Languages.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

constexpr const char* kListFile = "content/languages.json";

bool ReadMember(const Json::Value& entry, const char* name, std::string& into) {
  const auto it = entry.find(name);
  if (it == entry.end() || !it->is_string()) return false;
  into = it->get<std::string>();
  return !into.empty();
}

}  // namespace

std::vector<Languages> ReadLanguageList(std::string_view json) {
  std::vector<Languages> list;
  const auto parsed = Json::Parse(json);
  if (!parsed.value) {
    Debug::LogError(std::string("Language list: ") + parsed.error);
    return list;
  }
  const auto entries = parsed.value->find("languages");
  if (!parsed.value->is_object() || entries == parsed.value->end() || !entries->is_array()) {
    Debug::LogError("Language list has no \"languages\" list");
    return list;
  }
  for (const auto& entry : *entries) {
    Languages language;
    const bool complete = entry.is_object() && ReadMember(entry, "NameLang", language.NameLang) &&
                          ReadMember(entry, "DisplayNameLang", language.DisplayNameLang) &&
                          ReadMember(entry, "FileNameLang", language.FileNameLang) && ReadMember(entry, "font", language.font);
    if (complete)
      list.push_back(std::move(language));
    else
      Debug::LogError("Language list: an entry without NameLang, DisplayNameLang, FileNameLang and font is skipped");
  }
  return list;
}

std::vector<Languages> LoadGameLanguages() {
  const std::string path = Files::StreamingAssetPath(kListFile);
  auto text = Files::ReadAllText(path);
  if (!text) {
    Debug::LogError("Cannot read the language list: " + path);
    return {};
  }
  return ReadLanguageList(*text);
}

}  // namespace sky

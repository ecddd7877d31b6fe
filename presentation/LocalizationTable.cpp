#include "presentation/LocalizationTable.h"

#include <algorithm>
#include <cctype>

#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The first member whose name matches, ignoring case.
const Json::Value* Member(const Json::Value& object, std::string_view name) {
  for (const auto& [memberName, value] : object.items())
    if (SameIgnoringCase(memberName, name)) return &value;
  return nullptr;
}

bool AsText(const Json::Value* value, std::string& into) {
  if (!value) return false;
  if (value->is_string()) {
    into = value->get<std::string>();
    return true;
  }
  if (value->is_number() || value->is_boolean()) {
    into = value->dump();
    return true;
  }
  return false;
}

LocalizationReadResult Stopped(std::string problem) { return {false, std::move(problem)}; }

}  // namespace

LocalizationReadResult ReadLocalizationText(std::string_view text, LocalizationTable& table) {
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) return Stopped(parsed.error);
  const Json::Value* items = parsed.value->is_object() ? Member(*parsed.value, "items") : nullptr;
  if (!items || !items->is_object()) return Stopped("no \"items\" object");

  int position = 0;
  for (const auto& [name, entry] : items->items()) {
    ++position;
    std::string key, value;
    if (!entry.is_object() || !AsText(Member(entry, "key"), key) || !AsText(Member(entry, "value"), value))
      return Stopped("entry " + std::to_string(position) + " (\"" + name + "\") has no text key and value");
    if (table.contains(key)) return Stopped("entry " + std::to_string(position) + " repeats the key \"" + key + "\"");
    table.emplace(std::move(key), std::move(value));
  }
  return {true, {}};
}

}  // namespace sky

#include "platform/store/PreferenceFile.h"

#include <limits>

#include "platform/json/FlatObjectReader.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

struct EntryReader {
  DecodedPreferences& out;
  const std::string& key;

  void operator()(std::string& text) const { out.entries.Set(key, std::move(text)); }
  void operator()(std::int64_t number) const {
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      out.problems.push_back("entry \"" + key + "\" holds an integer out of range");
      return;
    }
    out.entries.Set(key, static_cast<std::int32_t>(number));
  }
  void operator()(const Json::OtherValue& other) const {
    out.problems.push_back("entry \"" + key + "\" holds a " + other.typeName + ", not a text or an integer");
  }
};

}  // namespace

std::string EncodePreferences(const PreferenceEntries& entries) {
  Json::Value object = Json::Value::object();
  for (const auto& [key, value] : entries.entries())
    std::visit([&object, &key = key](const auto& v) { object[key] = v; }, value);
  return Json::DumpCompact(object);
}

DecodedPreferences DecodePreferences(std::string_view text) {
  Json::FlatObject object = Json::ReadFlatObject(text);
  DecodedPreferences out;
  out.problems = std::move(object.problems);
  for (auto& member : object.members) std::visit(EntryReader{out, member.key}, member.value);
  return out;
}

}  // namespace sky

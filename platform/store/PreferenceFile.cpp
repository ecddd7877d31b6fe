#include "platform/store/PreferenceFile.h"

#include <limits>

#include "platform/json/FlatObjectReader.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

struct EntryReader {
  DecodedPreferences& out;
  const std::string& key;

  void operator()(std::string& text) const { out.value.Set(key, std::move(text)); }
  void operator()(std::int64_t number) const {
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      out.Problem("", "entry \"" + key + "\"", "holds an integer out of range");
      return;
    }
    out.value.Set(key, static_cast<std::int32_t>(number));
  }
  void operator()(const Json::OtherValue& other) const {
    out.Problem("", "entry \"" + key + "\"", std::string("holds a ") + other.typeName + ", not a text or an integer");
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
  for (auto& problem : object.problems) out.Problem("", "", std::move(problem));
  for (auto& member : object.members) std::visit(EntryReader{out, member.key}, member.value);
  return out;
}

}  // namespace sky

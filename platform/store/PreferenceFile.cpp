/*
 * Turns preference entries into compact JSON text and back. Encoding joins the dumped keys and
 * values in insertion order; decoding parses the text into members and sends each through a
 * visitor that stores it or records a problem, so one bad entry does not cost the others.
 */
#include "platform/store/PreferenceFile.h"

#include <limits>

#include "platform/json/FlatObjectReader.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

// Visits one member's value; text is moved out of the parsed object rather than copied.
struct EntryReader {
  DecodedPreferences& out;
  const std::string& key;

  void operator()(std::string& text) const { out.value.Set(key, std::move(text)); }
  void operator()(std::int64_t number) const {
    // 2147483647 is kept, while 2147483648 is reported and dropped, since the narrowing cast below
    // could not hold it.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      out.Problem("", "entry \"" + key + "\"", "holds an integer out of range");
      return;
    }
    out.value.Set(key, static_cast<std::int32_t>(number));
  }
  void operator()(const Json::OtherValue& other) const {
    const bool vowel = std::string_view("aeiou").find(other.typeName.front()) != std::string_view::npos;
    out.Problem("", "entry \"" + key + "\"",
                std::string("holds ") + (vowel ? "an " : "a ") + other.typeName + ", not a text or an integer");
  }
};

}  // namespace

// Written member by member: filling an ordered JSON object looks every key up in a list, which grows quadratically.
std::string EncodePreferences(const PreferenceEntries& entries) {
  std::string out = "{";
  for (const auto& [key, value] : entries.entries()) {
    // Before the first member only the opening brace is there, so no comma leads it.
    if (out.size() > 1) out += ',';
    out += Json::DumpCompact(Json::Value(key));
    out += ':';
    out += std::visit([](const auto& v) { return Json::DumpCompact(Json::Value(v)); }, value);
  }
  return out + '}';
}

DecodedPreferences DecodePreferences(std::string_view text) {
  Json::FlatObject object = Json::ReadFlatObject(text);
  DecodedPreferences out;
  for (auto& problem : object.problems) out.Problem("", "", std::move(problem));
  for (auto& member : object.members) std::visit(EntryReader{out, member.key}, member.value);
  return out;
}

}  // namespace sky

/*
 * Turns the three maps into one JSON text and back. Encoding joins each map's entries into a flat
 * text and leaves the quoting to the JSON writer; decoding reads the outer object into three
 * optional texts, then splits each into entries and parses the values by the map's type. Damage
 * met at either level is added to the same result as a problem, and decoding goes on with the
 * rest. Nothing escapes the separators, so keys and texts must pass CheckStoreText, or lose them
 * through WithoutStoreSeparators, before they are encoded.
 */
#include "persistence/StoreCodec.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/json/FlatObjectReader.h"
#include "platform/json/FloatText.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

constexpr std::size_t kQuotedPieceLength = 40;  // damaged pieces are quoted in problems, cut to this length

std::string Quoted(std::string_view text) {
  if (text.size() <= kQuotedPieceLength) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kQuotedPieceLength)) + "...\"";
}

std::string ValueText(const std::string& value) { return value; }
std::string ValueText(std::int32_t value) { return std::to_string(value); }
std::string ValueText(float value) { return FormatFloat(value); }

// Coin = 10 followed by TabShop = 2 gives "Coin&10|TabShop&2"; an empty map gives an empty text.
template <typename V>
std::string EncodeMap(const InsertionOrderedMap<V>& map) {
  std::string out;
  bool first = true;
  for (const auto& [key, value] : map.entries()) {
    if (!first) out += '|';
    first = false;
    out += key;
    out += '&';
    out += ValueText(value);
  }
  return out;
}

// The pointer is never read: its type picks the overload, which a return type alone cannot do.
std::optional<std::string> ParseValue(std::string_view text, const std::string*) { return std::string(text); }
std::optional<std::int32_t> ParseValue(std::string_view text, const std::int32_t*) { return ParseStoredInt(text); }
std::optional<float> ParseValue(std::string_view text, const float*) { return ParseFloat(text); }

template <typename V>
void DecodeMap(const char* member, std::string_view text, InsertionOrderedMap<V>& map, DecodedStore& out) {
  // An empty map is stored as an empty text; without this return the loop would report one empty
  // piece that lacks its "&".
  if (text.empty()) return;
  const std::string where = std::string("member \"") + member + "\"";
  for (std::size_t start = 0;;) {
    // For the last piece find gives npos, which min turns into the end of the text, the loop's
    // stop condition.
    const std::size_t end = std::min(text.find('|', start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    const std::size_t amp = piece.find('&');
    if (amp == std::string_view::npos) {
      out.Problem("", where, "piece " + Quoted(piece) + " has no \"&\"");
    } else {
      const std::string key(piece.substr(0, amp));
      const std::string_view rest = piece.substr(amp + 1);
      // In "Coin&10&x" the value is "10"; without a second "&" the npos count takes the whole
      // rest.
      const std::string_view valueText = rest.substr(0, rest.find('&'));
      std::optional<V> value = ParseValue(valueText, static_cast<const V*>(nullptr));
      if (!value)
        out.Problem("", where, "the value " + Quoted(valueText) + " of " + Quoted(key) + " does not parse");
      else if (!map.TryAdd(key, std::move(*value)))
        out.Problem("", where, "key " + Quoted(key) + " appears twice; the first value is kept");
    }
    if (end == text.size()) break;
    start = end + 1;
  }
}

struct Members {
  std::optional<std::string> s, i, f;
};

std::optional<std::string>* Slot(Members& members, const std::string& key) {
  if (key == "s") return &members.s;
  if (key == "i") return &members.i;
  if (key == "f") return &members.f;
  return nullptr;
}

Members ReadMembers(std::string_view text, DecodedStore& out) {
  Json::FlatObject object = Json::ReadFlatObject(text);
  for (auto& problem : object.problems) out.Problem("", "", std::move(problem));
  Members members;
  for (auto& member : object.members) {
    std::optional<std::string>* slot = Slot(members, member.key);
    auto* value = std::get_if<std::string>(&member.value);
    if (!slot) out.Problem("", "", "unexpected member " + Quoted(member.key));
    else if (!value) out.Problem("", "member " + Quoted(member.key), "is not a text");
    else *slot = std::move(*value);
  }
  return members;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string EncodeStore(const StoreMaps& maps) {
  Json::Value record = Json::Value::object();
  record["s"] = EncodeMap(maps.strings);
  record["i"] = EncodeMap(maps.integers);
  record["f"] = EncodeMap(maps.floats);
  return Json::DumpCompact(record);
}

DecodedStore DecodeStore(std::string_view text) {
  DecodedStore out;
  const Members members = ReadMembers(text, out);
  // Fixed before the loop, whose own problems would change clean(). Text that gave problems and no
  // usable member is not also reported as missing all three.
  const bool readable = out.clean() || members.s || members.i || members.f;
  for (auto [name, value] : {std::pair{"s", &members.s}, std::pair{"i", &members.i}, std::pair{"f", &members.f}})
    if (!*value && readable) out.Problem("", std::string("member \"") + name + "\"", "is missing");
  // The temporary made by value_or lives until the call returns, and DecodeMap copies keys and
  // values out of it, so no view outlives its text.
  DecodeMap("i", members.i.value_or(""), out.value.integers, out);
  DecodeMap("f", members.f.value_or(""), out.value.floats, out);
  DecodeMap("s", members.s.value_or(""), out.value.strings, out);
  return out;
}

std::size_t EntryCount(const StoreMaps& maps) { return maps.strings.size() + maps.integers.size() + maps.floats.size(); }

std::optional<std::int32_t> ParseStoredInt(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Rejects a bare sign and a second one, as in "+-5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // Unsigned, because the magnitude of the lowest integer, 2147483648, does not fit a signed
  // 32-bit value.
  std::uint32_t magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The error code catches magnitudes beyond 32 bits; the end pointer catches trailing characters,
  // as in "12x".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  if (magnitude > limit) return std::nullopt;
  // Unsigned subtraction wraps by definition, so 2147483648 becomes -2147483648 without a signed
  // overflow.
  return negative ? static_cast<std::int32_t>(0u - magnitude) : static_cast<std::int32_t>(magnitude);
}

std::string WithoutStoreSeparators(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '|' && c != '&') out += c;
  return out;
}

StoreTextCheck CheckStoreText(std::string_view text) {
  // Tested first, so a text with both faults is reported as the one that removing separators
  // cannot cure.
  if (!text::IsValidUtf8(text)) return StoreTextCheck::NotUtf8;
  if (text.find_first_of("|&") != std::string_view::npos) return StoreTextCheck::HoldsSeparators;
  return StoreTextCheck::Clean;
}

std::string Describe(StoreTextCheck check) {
  switch (check) {
    case StoreTextCheck::Clean: return "can be stored";
    case StoreTextCheck::HoldsSeparators: return "holds \"|\" or \"&\", which separate the stored entries";
    case StoreTextCheck::NotUtf8: return "is not valid UTF-8";
  }
  return {};
}

}  // namespace sky

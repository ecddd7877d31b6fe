#include "platform/text/NameCleaning.h"

#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Marks and embeddings, overrides and isolates: each can make a name show in an order other than the one stored.
bool IsBidiFormatting(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool IsDroppedFromDisplayName(char32_t c) { return c == U'|' || c == U'&' || IsControl(c) || IsBidiFormatting(c); }

std::string CleanDisplayName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (std::size_t pos = 0; pos < name.size();) {
    const Utf8Char c = DecodeUtf8Char(name, pos);
    if (c.wellFormed && !IsDroppedFromDisplayName(c.codePoint)) clean.append(name.substr(pos, c.length));
    pos += c.length;
  }
  return clean;
}

std::string CleanShownText(std::string_view text, std::size_t maxUnits) {
  return std::string(PrefixWithinUtf16(CleanDisplayName(text), maxUnits));
}

}  // namespace sky::text

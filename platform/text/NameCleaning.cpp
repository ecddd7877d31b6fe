#include "platform/text/NameCleaning.h"

#include "platform/text/CharClass.h"
#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Marks and embeddings, overrides and isolates: each can make a name show in an order other than the one stored.
bool IsBidiFormatting(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Letters that fonts draw as blank space (the Hangul fillers, the Braille blank, the Mongolian vowel separator),
// tags and the supplementary variation selectors: none is in the layout's invisible set, all show nothing.
bool IsBlankLetter(char32_t c) {
  return c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800 || c == 0x180E || c == 0x034F ||
         c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x1680 || (c >= 0xE0000 && c <= 0xE007F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180F);
}

}  // namespace

bool HasVisibleCharacter(std::string_view name) {
  for (std::size_t pos = 0; pos < name.size();) {
    const Utf8Char c = DecodeUtf8Char(name, pos);
    pos += c.length;
    if (!c.wellFormed) continue;
    const char32_t code = c.codePoint;
    if (!IsSpace(code) && !IsInvisible(code) && !IsCombiningMark(code) && !IsBlankLetter(code)) return true;
  }
  return false;
}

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

}  // namespace sky::text

/*
 * Cleans typed text into a nickname and checks its length. CleanNickname decodes character by
 * character, drops malformed and unwanted ones, then trims and shortens the rest;
 * IsAcceptableNickname expects that result, since it tests length alone.
 */
#include "platform/text/NicknameText.h"

#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool IsStoreSeparator(char32_t c) { return c == U'|' || c == U'&'; }

bool IsDroppedFromNickname(char32_t c) { return IsControlCharacter(c) || IsBidiControl(c) || IsStoreSeparator(c); }

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text made up of spaces alone becomes empty.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string CleanNickname(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8Char(text, pos);
    if (c.wellFormed && !IsDroppedFromNickname(c.codePoint)) kept.append(text.substr(pos, c.length));
    pos += c.length;
  }
  // The first trim stops leading spaces from using up the limit, which counts UTF-16 units; the
  // second removes a space the cut may leave at the end.
  return std::string(TrimSpaces(PrefixWithinUtf16(TrimSpaces(kept), kNicknameMaxLength)));
}

bool IsAcceptableNickname(std::string_view cleaned) {
  const std::size_t length = Utf16Length(cleaned);
  return length >= kNicknameMinLength && length <= kNicknameMaxLength;
}

}  // namespace sky::text

/*
 * Decodes, encodes, checks and cuts UTF-8. DecodeUtf8Char does the decoding for everything here:
 * DecodeUtf8 steps through it with DecodeUtf8At, while the checks, counts and cuts pass a visitor
 * to ForEachChar. Because they share one decoder, they agree on where each character begins and on
 * how many characters a damaged sequence makes.
 */
#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The allowed range of the first continuation byte depends on the lead byte: this is what rules out overlong
// forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
void FirstContinuationRange(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

// Bytes that cannot start a multi-byte character give -1: stray continuation bytes, C0 and C1
// (overlong by nature) and F5 upwards (past U+10FFFF).
int ContinuationCount(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Utf16Units(Utf8Char c) { return c.codePoint > 0xFFFF ? 2 : 1; }

// Visits each character with its byte offset until the visitor returns false.
template <class Visit>
void ForEachChar(std::string_view text, Visit visit) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char decoded = DecodeUtf8Char(text, pos);
    if (!visit(pos, decoded)) return;
    // The length is at least 1 even for an ill-formed sequence, so the loop always moves on.
    pos += decoded.length;
  }
}

}  // namespace

Utf8Char DecodeUtf8Char(std::string_view text, std::size_t pos) {
  const std::size_t start = pos;
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return {lead, 1, true};
  const int count = ContinuationCount(lead);
  // The defaults of Utf8Char describe one bad byte: U+FFFD, length 1, not well-formed.
  if (count < 0) return {};

  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
  char32_t cp = lead & (0x3F >> count);
  unsigned char low, high;
  FirstContinuationRange(lead, low, high);
  for (int i = 0; i < count; ++i) {
    // The offending byte starts the next character.
    if (pos >= text.size()) return {kReplacementChar, pos - start, false};
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (!IsContinuation(byte, low, high)) return {kReplacementChar, pos - start, false};
    cp = (cp << 6) | (byte & 0x3F);
    ++pos;
    // Only the first continuation byte has a narrowed range; the later ones take the full one.
    low = 0x80;
    high = 0xBF;
  }
  return {cp, pos - start, true};
}

char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) {
  const Utf8Char decoded = DecodeUtf8Char(text, pos);
  pos += decoded.length;
  return decoded.codePoint;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Enough for any input, as each character takes at least one byte.
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out += DecodeUtf8At(text, pos);
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

bool IsValidUtf8(std::string_view text) {
  bool valid = true;
  // The assignment is also the visitor's result, so the walk stops at the first ill-formed
  // sequence.
  ForEachChar(text, [&](std::size_t, Utf8Char c) { return valid = c.wellFormed; });
  return valid;
}

std::string_view WithoutUtf8Bom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

// Copies the original bytes instead of encoding again. A real U+FFFD in the text is well-formed
// and stays. Dropping control characters takes tabs and newlines too, but not U+0080 to U+009F.
std::string SanitizeUtf8(std::string_view text, bool dropControlCharacters) {
  std::string clean;
  clean.reserve(text.size());
  ForEachChar(text, [&](std::size_t at, Utf8Char c) {
    const bool control = c.codePoint < 0x20 || c.codePoint == 0x7F;
    if (c.wellFormed && !(control && dropControlCharacters)) clean.append(text.substr(at, c.length));
    return true;
  });
  return clean;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEachChar(text, [&](std::size_t, Utf8Char) { return ++count, true; });
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  ForEachChar(text, [&](std::size_t, Utf8Char c) { return units += Utf16Units(c), true; });
  return units;
}

std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index) {
  std::size_t offset = text.size();
  std::size_t seen = 0;
  // In "é!" index 1 gives offset 2, since "é" takes two bytes.
  ForEachChar(text, [&](std::size_t at, Utf8Char) {
    if (seen++ < index) return true;
    offset = at;
    return false;
  });
  return offset;
}

// A character that would cross the limit is left out whole: with two emoji of two units each and a
// limit of 3, only the first is kept.
std::string_view PrefixWithinUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t end = 0;
  ForEachChar(text, [&](std::size_t at, Utf8Char c) {
    units += Utf16Units(c);
    if (units > maxUnits) return false;
    end = at + c.length;
    return true;
  });
  return text.substr(0, end);
}

}  // namespace sky::text

/*
 * Decodes UTF-8 one code point at a time and builds cleaning, counting and cutting on top.
 * DecodeAt does all the validation: Sanitize drops the bytes it rejects, while the other functions
 * step over such a byte as one code point. Offsets are in bytes, but limits are in code points or
 * 16-bit units.
 */
#include "platform/ui/Utf8.h"

namespace sky::utf8 {
namespace {

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: malformed at this byte
};

// Needs i < s.size(), since the lead byte is read without a check. Its high bits give the length
// and the rest start the value: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9.
Decoded DecodeAt(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is malformed; without this test the loop would read
  // past the end.
  if (i + length > s.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length, so 0xC0 0x80, which decodes to 0, is refused for being below
  // 0x80.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

// Code points of well-formed text (the callers pass sanitized text; a bad byte counts as one).
template <class Visit>
void ForEach(std::string_view s, Visit visit) {
  for (std::size_t i = 0; i < s.size();) {
    Decoded d = DecodeAt(s, i);
    const std::size_t length = d.length ? d.length : 1;
    if (!visit(i, d.codePoint, length)) return;
    i += length;
  }
}

}  // namespace

std::string Sanitize(std::string_view text, bool dropControlCharacters) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Decoded d = DecodeAt(text, i);
    if (d.length == 0) {
      // Skips a single byte, so a valid character right after a broken lead byte is kept.
      ++i;
      continue;
    }
    const bool control = d.codePoint < 0x20 || d.codePoint == 0x7F;
    if (!(control && dropControlCharacters)) clean.append(text.substr(i, d.length));
    i += d.length;
  }
  return clean;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEach(text, [&](std::size_t, char32_t, std::size_t) { return ++count, true; });
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  ForEach(text, [&](std::size_t, char32_t cp, std::size_t) { return units += cp > 0xFFFF ? 2 : 1, true; });
  return units;
}

std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index) {
  // Stays at the end when the index is at or past the number of code points.
  std::size_t offset = text.size();
  std::size_t seen = 0;
  ForEach(text, [&](std::size_t at, char32_t, std::size_t) {
    if (seen++ < index) return true;
    offset = at;
    return false;
  });
  return offset;
}

std::string_view PrefixWithinUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t end = 0;
  ForEach(text, [&](std::size_t at, char32_t cp, std::size_t length) {
    units += cp > 0xFFFF ? 2 : 1;
    // Tested before the end moves, so a pair is not split: with maxUnits 2, a letter followed by
    // an emoji yields just the letter.
    if (units > maxUnits) return false;
    end = at + length;
    return true;
  });
  return text.substr(0, end);
}

}  // namespace sky::utf8

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The program's one UTF-8 decoder and what is built on it: decoding for layout, checking and cleaning outside text,
// and counting or cutting text by characters.
namespace sky::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// One character read from UTF-8: its code point and how many bytes it takes. An ill-formed sequence gives
// U+FFFD, wellFormed false and the length of its maximal ill-formed subsequence (the Unicode recommendation), so
// one bad byte never swallows the good ones after it.
struct Utf8Char {
  char32_t codePoint = kReplacementChar;
  std::size_t length = 1;
  bool wellFormed = false;
};

// The character that starts at `pos`. Never reads at or past text.size(); `pos` must be < text.size().
Utf8Char DecodeUtf8Char(std::string_view text, std::size_t pos);

// Decodes the code point that starts at `pos` and moves `pos` past it (U+FFFD for an ill-formed sequence).
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

// The whole text as code points; invalid bytes, surrogates and overlong forms become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Code points to UTF-8; surrogates and values past U+10FFFF are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

// True when the text is well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or
// code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text without a leading UTF-8 byte order mark, which some editors write at the start of a file.
std::string_view WithoutUtf8Bom(std::string_view text);

// Well-formed UTF-8 only: ill-formed sequences are dropped. Control characters (below U+0020 and U+007F) are dropped
// too when asked.
std::string SanitizeUtf8(std::string_view text, bool dropControlCharacters);

// The counts and cuts below take each ill-formed sequence as one character.
std::size_t CodePointCount(std::string_view text);
// Length in 16-bit text units (a character beyond U+FFFF counts two), the way the game counts lengths.
std::size_t Utf16Length(std::string_view text);
// Byte offset of the code point with this index (the end of the text when past it).
std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index);
// The longest prefix of at most maxUnits 16-bit units that ends on a character boundary.
std::string_view PrefixWithinUtf16(std::string_view text, std::size_t maxUnits);

}  // namespace sky::text

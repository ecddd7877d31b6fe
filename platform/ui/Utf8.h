#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sky::utf8 {

// Well-formed UTF-8 only: malformed bytes, overlong forms, surrogates and code points past U+10FFFF
// are dropped. Control characters (below U+0020 and U+007F) are dropped too when asked.
std::string Sanitize(std::string_view text, bool dropControlCharacters);

std::size_t CodePointCount(std::string_view text);
// Length in 16-bit text units (a character beyond U+FFFF counts two), the way the game counts lengths.
std::size_t Utf16Length(std::string_view text);
// Byte offset of the code point with this index (the end of the text when past it).
std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index);
// The longest prefix of at most maxUnits 16-bit units that ends on a character boundary.
std::string_view PrefixWithinUtf16(std::string_view text, std::size_t maxUnits);

}  // namespace sky::utf8

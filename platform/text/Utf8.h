#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sky::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. Ill-formed input yields U+FFFD once per
// maximal ill-formed subsequence (the Unicode recommendation), so one bad byte never swallows the good ones after it.
// Never reads at or past text.size(); `pos` must be < text.size().
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

// The whole text as code points; invalid bytes, surrogates and overlong forms become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Code points to UTF-8; surrogates and values past U+10FFFF are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace sky::text

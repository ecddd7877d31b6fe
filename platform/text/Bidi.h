#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::text {

enum class TextDirection { LeftToRight, RightToLeft };

// The Unicode bidirectional algorithm for plain text without explicit embeddings or isolates: the weak rules (marks,
// European and Arabic numbers with their separators and terminators), the neutral rules and the implicit levels, and
// the line's reordering with trailing spaces at the paragraph's level. Arabic and Hebrew runs go right to left, Latin,
// Cyrillic and CJK left to right; a number after Arabic letters reads as an Arabic number ("نقاط 10-20" shows the
// range from the right, as Arabic readers read it).

// The direction of the first strong letter; left to right when there is none.
TextDirection DetectDirection(std::u32string_view paragraph);

// Embedding level of each character of the paragraph: even levels are left to right, odd ones right to left.
std::vector<std::uint8_t> ResolveBidiLevels(std::u32string_view paragraph, TextDirection direction);

// Indices of the line [begin, end) of the paragraph from left to right on screen. Spaces at the line's end take the
// paragraph's direction; a combining mark stays right after its letter so that it is drawn over it.
std::vector<std::size_t> VisualOrder(std::u32string_view paragraph, const std::vector<std::uint8_t>& levels,
                                     std::size_t begin, std::size_t end, TextDirection direction);

}  // namespace sky::text

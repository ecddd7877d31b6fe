#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace sky::text {

struct LineRange {
  std::size_t begin = 0, end = 0;  // [begin, end) of the paragraph; spaces at the end are included
};

// Greedy word wrap of one paragraph: lines break after spaces, after hyphens and between Chinese or Japanese
// characters (never before closing punctuation or after an opening bracket, nor inside a katakana word). A word is never broken: one longer
// than a whole line stays whole and overflows it (the layout then shrinks or ellipsizes the text). Spaces never push
// a line over; they hang at its end.
std::vector<LineRange> BreakLines(std::u32string_view text, const std::vector<float>& advances, float maxWidth);

}  // namespace sky::text

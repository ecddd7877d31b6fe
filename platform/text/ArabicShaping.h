#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sky::text {

// Joins Arabic letters: each letter becomes its isolated, initial, medial or final presentation form (Arabic
// Presentation Forms-B, U+FE70–U+FEFF, which the fonts carry as separate glyphs) from the joining types of its
// neighbours, and lam followed by alef becomes the lam-alef ligature. Vowel marks are transparent to joining and
// are kept after their letter. Text stays in logical order; everything that is not Arabic passes unchanged.
// When `origins` is given it receives, for each output character, the index of the input character it came from
// (a lam-alef ligature maps to its lam).
std::u32string ShapeArabic(std::u32string_view text, std::vector<std::size_t>* origins = nullptr);

}  // namespace sky::text

#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sky::text {

// Zero bytes kept after a font's bytes. The font reader follows counts and offsets of at most 16 bits from a place
// inside a checked table (a glyph's points, a cmap segment list, a kerning list); this much room keeps every such read
// inside the buffer even when the counts are damaged.
inline constexpr std::size_t kFontReadPadding = std::size_t{1} << 20;

// What is wrong with the layout of a TrueType (or collection) file, or nothing when the tables the reader uses are all
// inside the bytes and hold what they must: the table directory, head, hhea, maxp, hmtx, loca against glyf, and the
// cmap's encodings. Reads only what it checks, never past the bytes.
std::optional<std::string> FontLayoutProblem(const std::vector<unsigned char>& bytes, std::size_t fontStart);

}  // namespace sky::text

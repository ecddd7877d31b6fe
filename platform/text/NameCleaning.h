#pragma once
#include <string>
#include <string_view>

namespace sky::text {

// A player's chosen name as it may be stored, sent and shown: well-formed UTF-8 without control characters (C0, DEL,
// C1, the line and paragraph separators), without the bidirectional formatting characters that reorder what follows
// them on screen, and without '|' and '&', which other programs use to split stored and sent text. Everything else
// is kept in order, so the cleaned name reads as typed minus the dropped characters.
std::string CleanDisplayName(std::string_view name);

// True for a code point CleanDisplayName drops.
bool IsDroppedFromDisplayName(char32_t codePoint);

// True when the name shows at least one glyph: a name of spaces, zero-width characters, variation selectors, filler
// letters or combining marks with no letter to sit on reads as empty on screen and is refused like an empty one.
bool HasVisibleCharacter(std::string_view name);

}  // namespace sky::text

#pragma once
#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextArrangement.h"

namespace sky::text::testing {

// The game's own font list, loaded once for the whole test binary (the CJK face alone is 4 MB).
inline const FontLibrary& GameFonts() {
  static const FontLibrary library = FontLibrary::LoadFile(FontLibrary::DefaultPath());
  return library;
}

// The drawn code points of one line of an arrangement, left to right.
inline std::u32string LineText(const TextArrangement& arrangement, int line) {
  std::u32string out;
  for (const auto& glyph : arrangement.glyphs)
    if (glyph.line == line) out += glyph.codePoint;
  return out;
}

}  // namespace sky::text::testing

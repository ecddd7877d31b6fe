#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/text/FontChain.h"

namespace sky::text {

// Natural: left for left-to-right paragraphs, right for right-to-left (Arabic) ones.
enum class HorizontalAlign { Natural, Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is fitted into its box. Sizes are pixels; lay out in screen pixels for crisp text.
struct TextLayoutParams {
  float pixelSize = 32;  // em size
  float boxWidth = 0;    // 0: unbounded (no wrapping; alignment within the text's own width)
  float boxHeight = 0;   // 0: unbounded
  HorizontalAlign horizontal = HorizontalAlign::Natural;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;  // multiple of the font's line height
  bool bestFit = false;   // shrink (down to minPixelSize, in whole pixels) until the text fits the box
  float minPixelSize = 10;
  bool ellipsis = false;  // a text that still does not fit (after the shrink) is cut short with "…" until it does
  bool snapToPixels = true;  // whole-pixel baselines and glyph origins
};

// One character as placed, before the atlas is involved.
struct ArrangedGlyph {
  GlyphRef ref;            // face and glyph; ref.found is false when no face of the chain has the character
  char32_t codePoint = 0;  // as drawn: after Arabic shaping and bracket mirroring
  std::size_t source = 0;  // index of the code point in the decoded text it came from (for carets and selection)
  float x = 0;             // pen position, pixels from the box's left edge
  float baseline = 0;      // pixels from the box's top edge, y down
  int line = 0;
  bool rightToLeft = false;
};

// The placed text: glyphs left to right on each line, lines top to bottom; spaces included, invisible
// characters (controls, zero-width) and spaces at line ends left out.
struct TextArrangement {
  std::vector<ArrangedGlyph> glyphs;
  float pixelSize = 0;  // the size used (smaller than asked after a best-fit shrink)
  float left = 0, top = 0, width = 0, height = 0;  // the text block within the box; width/height are its measured size
  int lineCount = 0;
  bool fits = true;  // within the box (a dimension of 0 always fits)
  bool ellipsized = false;  // cut short with "…" to fit
};

// Shapes, wraps, orders (bidi) and aligns `utf8` in the box, using metrics only; LayoutText adds the atlas quads.
TextArrangement ArrangeText(std::string_view utf8, const FontChain& font, const TextLayoutParams& params);

}  // namespace sky::text

#pragma once
#include <string_view>
#include <vector>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextArrangement.h"

namespace sky::text {

// One textured quad: the screen rectangle in box pixels (origin at the box's top-left, y down) and the
// rectangle of the atlas page it samples (see AtlasGlyph for the UV convention).
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int page = 0;
};

// A laid-out text ready to draw: quads in left-to-right order per line, plus the measured block.
struct TextLayout {
  std::vector<GlyphQuad> quads;
  float pixelSize = 0;
  float left = 0, top = 0, width = 0, height = 0;
  int lineCount = 0;
  bool fits = true;
};

// Arranges the text and takes each glyph from the atlas, adding the ones it lacks. Quads stay valid while the atlas
// grows; after GlyphAtlas::Clear() lay the text out again.
TextLayout LayoutText(std::string_view utf8, const FontChain& font, GlyphAtlas& atlas, const TextLayoutParams& params);
TextLayout LayoutText(const TextArrangement& arrangement, GlyphAtlas& atlas, bool snapToPixels = true);

}  // namespace sky::text

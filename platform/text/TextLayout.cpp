/*
 * Turns placed glyphs into textured quads. The overload for raw text arranges it first and passes
 * the result to the other, which copies the measured block and fetches each glyph from the atlas
 * at one raster size for the whole text.
 */
#include "platform/text/TextLayout.h"

#include <cmath>

#include "platform/text/CharClass.h"

namespace sky::text {

TextLayout LayoutText(std::string_view utf8, const FontChain& font, GlyphAtlas& atlas, const TextLayoutParams& params) {
  return LayoutText(ArrangeText(utf8, font, params), atlas, params.snapToPixels);
}

TextLayout LayoutText(const TextArrangement& arrangement, GlyphAtlas& atlas, bool snapToPixels) {
  TextLayout out;
  out.pixelSize = arrangement.pixelSize;
  out.left = arrangement.left;
  out.top = arrangement.top;
  out.width = arrangement.width;
  out.height = arrangement.height;
  out.lineCount = arrangement.lineCount;
  out.fits = arrangement.fits;

  const int rasterSize = atlas.RasterSizeFor(arrangement.pixelSize);
  // Atlas offsets and sizes are in raster pixels; text of 30 pixels drawn from a raster of 40
  // would scale them by 0.75.
  const float scale = arrangement.pixelSize / static_cast<float>(rasterSize);
  out.quads.reserve(arrangement.glyphs.size());
  for (const ArrangedGlyph& glyph : arrangement.glyphs) {
    // Spaces need no quad, as their advance is already in the positions of the glyphs after them.
    if (!glyph.ref.font || IsSpace(glyph.codePoint)) continue;
    const AtlasGlyph& entry = atlas.Glyph(*glyph.ref.font, glyph.ref.glyph, rasterSize);
    if (entry.page < 0) continue;
    GlyphQuad quad;
    quad.x0 = glyph.x + static_cast<float>(entry.offsetX) * scale;
    quad.y0 = glyph.baseline + static_cast<float>(entry.offsetY) * scale;
    if (snapToPixels) {
      // Only the origin is rounded; the far corner follows from it, so snapping never changes a
      // quad's size.
      quad.x0 = std::round(quad.x0);
      quad.y0 = std::round(quad.y0);
    }
    quad.x1 = quad.x0 + static_cast<float>(entry.rect.width()) * scale;
    quad.y1 = quad.y0 + static_cast<float>(entry.rect.height()) * scale;
    quad.u0 = entry.u0;
    quad.v0 = entry.v0;
    quad.u1 = entry.u1;
    quad.v1 = entry.v1;
    quad.page = entry.page;
    out.quads.push_back(quad);
  }
  return out;
}

}  // namespace sky::text

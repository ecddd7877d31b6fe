/*
 * Finds the first face that has a glyph for a code point and caches the answer, misses included,
 * which holds because the face list stays fixed after construction.
 */
#include "platform/text/FontChain.h"

namespace sky::text {

FontChain::FontChain(std::string name, std::vector<std::shared_ptr<const Font>> faces)
    : name_(std::move(name)), faces_(std::move(faces)) {}

GlyphRef FontChain::Resolve(char32_t codePoint) const {
  if (auto it = cache_.find(codePoint); it != cache_.end()) return it->second;
  const GlyphRef ref = Search(codePoint);
  cache_.emplace(codePoint, ref);
  return ref;
}

GlyphRef FontChain::Search(char32_t codePoint) const {
  for (const auto& face : faces_)
    if (const int glyph = face->GlyphIndex(codePoint); glyph != 0) return {face.get(), glyph, true};
  // The font is null when the chain has no faces.
  return {primary(), 0, false};
}

}  // namespace sky::text

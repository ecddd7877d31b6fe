/*
 * Turns a Text and its box into positioned glyph quads and keeps the result until something in its
 * key changes. Fonts and glyph atlas are created together on first use, and the atlas is shared by
 * all layouts.
 */
#include "platform/gl/TextCache.h"

#include <cmath>

#include "platform/ui/Text.h"
#include "platform/ui/TextFitting.h"

namespace sky::gl {

void TextCache::LoadFonts() {
  fonts_ = std::make_unique<text::FontLibrary>(text::FontLibrary::LoadFile(text::FontLibrary::DefaultPath()));
  atlas_ = std::make_unique<text::GlyphAtlas>(fonts_->rasterSizes().empty() ? text::GlyphAtlas::DefaultRasterSizes()
                                                                             : fonts_->rasterSizes());
}

text::GlyphAtlas& TextCache::atlas() {
  if (!atlas_) LoadFonts();
  return *atlas_;
}

const TextCache::Entry& TextCache::Get(const Text& t, float boxWidth, float boxHeight, float pixelsPerUnit) {
  if (!fonts_) LoadFonts();
  const text::TextLayoutParams params = TextLayoutParamsOf(t, boxWidth, boxHeight, pixelsPerUnit);
  // The separator keeps neighbouring fields from running together into the same key.
  std::string key = t.text;
  key += '\x1f' + t.font;
  // Sizes are compared in sixteenths: 12.03 becomes 192 like 12, while 12.05 becomes 193 and lays
  // the text out again.
  for (float f : {params.pixelSize, params.minPixelSize, boxWidth, boxHeight, params.lineSpacing})
    key += '\x1f' + std::to_string(std::lround(f * 16));
  key += '\x1f' + std::to_string(static_cast<int>(t.alignment)) + std::to_string(static_cast<int>(params.horizontal)) +
         std::to_string(params.wrap) + std::to_string(params.bestFit);

  Cached& cached = cache_[&t];
  // The map is keyed by address, which a new Text may reuse after the old one dies; the life token
  // tells them apart.
  const bool sameText = !cached.life.expired() && cached.life.lock() == t.lifeToken().lock();
  if (!sameText || cached.key != key) {
    const text::FontChain& font = t.font.empty() ? fonts_->defaultFont() : fonts_->Get(t.font);
    cached.entry.arrangement = text::ArrangeText(t.text, font, params);
    cached.entry.layout = text::LayoutText(cached.entry.arrangement, *atlas_, params.snapToPixels);
    cached.key = std::move(key);
    cached.life = t.lifeToken();
  }
  return cached.entry;
}

void TextCache::DropExpired() {
  for (auto it = cache_.begin(); it != cache_.end();) it = it->second.life.expired() ? cache_.erase(it) : std::next(it);
}

}  // namespace sky::gl

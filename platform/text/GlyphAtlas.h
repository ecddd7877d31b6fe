#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/Font.h"

namespace sky::text {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// One glyph's place in the atlas. UVs are normalised to the page (0..1, v down: row 0 is the first row of
// `pixels`). `page` is -1 for glyphs with nothing to draw (spaces) or that did not fit.
struct AtlasGlyph {
  int page = -1;
  PixelRect rect;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int offsetX = 0, offsetY = 0;  // bitmap top-left relative to the pen on the baseline, raster pixels, y down
  int rasterSize = 0;
};

// One single-channel (coverage 0..255) square bitmap of the atlas; upload it as an R8 / alpha texture.
struct AtlasPage {
  int size = 0;  // width = height = size; rows are `size` bytes apart
  std::vector<std::uint8_t> pixels;
  // Changes whenever pixels change; drawn from the atlas-wide counter, so a page opened after Clear() never repeats
  // a version a renderer saw before.
  std::uint64_t version = 0;
  PixelRect dirty;            // area changed since the last TakeDirtyRect
};

// Glyph bitmaps rasterised on demand at a few pixel sizes and packed into fixed-size pages. A glyph once added
// keeps its page and UVs until Clear(), so earlier layouts stay valid as the atlas grows; a new page is opened
// when the current ones are full.
//
// The renderer keeps one R8 texture per page and the page version it last uploaded. Before drawing (after the
// layouts of the frame): if version() moved, then for each page whose version differs from the one held, upload
// the page (whole, or just TakeDirtyRect() with glTexSubImage2D, unpack alignment 1); drop textures of pages past
// pageCount() (after Clear()). Quads name their page.
class GlyphAtlas {
 public:
  static std::vector<int> DefaultRasterSizes();
  explicit GlyphAtlas(std::vector<int> rasterSizes = DefaultRasterSizes(), int pageSize = 1024, int maxPages = 8);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The raster size that a text drawn at `pixelSize` uses: the smallest listed size at least as large (drawn scaled
  // down a little), or the largest one for texts bigger than every listed size.
  int RasterSizeFor(float pixelSize) const;
  // The glyph at one of the raster sizes, rasterised and packed on first use. The reference stays valid until Clear().
  const AtlasGlyph& Glyph(const Font& font, int glyph, int rasterSize);
  bool Contains(const Font& font, int glyph, int rasterSize) const;

  std::size_t glyphCount() const { return glyphs_.size(); }
  int pageSize() const { return pageSize_; }
  std::size_t pageCount() const { return pages_.size(); }
  const AtlasPage& page(std::size_t index) const;
  // The area of the page changed since the last call, then forgets it; empty when nothing changed.
  PixelRect TakeDirtyRect(std::size_t index);
  // Bumped by every change to any page, by a new page and by Clear(); one number to test "anything to upload?".
  std::uint64_t version() const { return version_; }
  // Drops every glyph and page; layouts made before must be redone.
  void Clear();

 private:
  struct PackedPage;
  AtlasGlyph Add(const Font& font, int glyph, int rasterSize);
  bool Pack(int width, int height, int& page, int& x, int& y);
  PackedPage& OpenPage();

  std::vector<int> rasterSizes_;
  int pageSize_;
  int maxPages_;
  std::vector<std::unique_ptr<PackedPage>> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  std::uint64_t version_ = 0;
  bool reportedFull_ = false;
};

}  // namespace sky::text

/*
 * Rasterises glyphs on first request, packs them into square pages and remembers where each one
 * went. Glyph looks up a key and on a miss calls Add, which measures the glyph, asks Pack for a
 * free spot, draws into the page and fills in the UVs. Pack tries the open pages in order and
 * calls OpenPage when none has room. Each change takes the next value of version_, which lets a
 * renderer compare versions to see what to upload.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"

// stb is third-party C; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace sky::text {
namespace {

// One empty pixel around every glyph keeps linear filtering from bleeding a neighbour in.
constexpr int kPadding = 1;

// The font id sits from bit 44 up, the raster size in bits 32 to 43 and the glyph index in the low
// 32 bits.
std::uint64_t GlyphKey(const Font& font, int glyph, int rasterSize) {
  return (static_cast<std::uint64_t>(font.id()) << 44) | (static_cast<std::uint64_t>(rasterSize & 0xFFF) << 32) |
         static_cast<std::uint32_t>(glyph);
}

// An empty area is replaced, not merged: its zero corners would otherwise stretch the result to
// the page origin.
void Include(PixelRect& area, const PixelRect& rect) {
  if (area.empty()) {
    area = rect;
    return;
  }
  area = {std::min(area.x0, rect.x0), std::min(area.y0, rect.y0), std::max(area.x1, rect.x1), std::max(area.y1, rect.y1)};
}

}  // namespace

// The packer holds pointers into nodes and into itself, so a PackedPage must not move once built;
// pages_ therefore stores it by unique_ptr. One node per pixel of width lets stb_rect_pack place
// rectangles without rounding their widths up.
struct GlyphAtlas::PackedPage {
  explicit PackedPage(int size) : nodes(static_cast<std::size_t>(size)) {
    page.size = size;
    page.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    stbrp_init_target(&packer, size, size, nodes.data(), static_cast<int>(nodes.size()));
  }
  AtlasPage page;
  stbrp_context packer{};
  std::vector<stbrp_node> nodes;
};

std::vector<int> GlyphAtlas::DefaultRasterSizes() { return {16, 20, 24, 32, 40, 48, 64, 80, 96, 128}; }

GlyphAtlas::GlyphAtlas(std::vector<int> rasterSizes, int pageSize, int maxPages)
    : rasterSizes_(std::move(rasterSizes)), pageSize_(std::max(pageSize, 64)), maxPages_(std::max(maxPages, 1)) {
  std::erase_if(rasterSizes_, [](int size) { return size <= 0; });
  if (rasterSizes_.empty()) rasterSizes_ = DefaultRasterSizes();
  // RasterSizeFor relies on ascending order, both for its first match and for back() being the
  // largest.
  std::sort(rasterSizes_.begin(), rasterSizes_.end());
}

GlyphAtlas::~GlyphAtlas() = default;

int GlyphAtlas::RasterSizeFor(float pixelSize) const {
  // A hair of tolerance so that 31.999 from a canvas scale still uses the 32 raster.
  const float wanted = pixelSize - 0.01f;
  // With the default sizes, 32.005 becomes 31.995 and picks 32, while 33 becomes 32.99 and picks
  // 40.
  for (int size : rasterSizes_)
    if (static_cast<float>(size) >= wanted) return size;
  return rasterSizes_.back();
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, int glyph, int rasterSize) {
  const std::uint64_t key = GlyphKey(font, glyph, rasterSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Glyphs that are blank or did not fit are stored too, so they are not retried until Clear().
  // References survive later insertions because unordered_map does not move its elements when it
  // grows.
  return glyphs_.emplace(key, Add(font, glyph, rasterSize)).first->second;
}

bool GlyphAtlas::Contains(const Font& font, int glyph, int rasterSize) const {
  return glyphs_.contains(GlyphKey(font, glyph, rasterSize));
}

AtlasGlyph GlyphAtlas::Add(const Font& font, int glyph, int rasterSize) {
  AtlasGlyph out;
  out.rasterSize = rasterSize;
  const float scale = font.ScaleForPixelSize(static_cast<float>(rasterSize));
  const GlyphBox box = font.Box(glyph, scale);
  out.offsetX = box.x0;
  out.offsetY = box.y0;
  if (box.width() <= 0 || box.height() <= 0) return out;

  int pageIndex = 0, x = 0, y = 0;
  if (!Pack(box.width() + 2 * kPadding, box.height() + 2 * kPadding, pageIndex, x, y)) return out;
  AtlasPage& page = pages_[static_cast<std::size_t>(pageIndex)]->page;
  // A 10×12 glyph reserves 12×14; stepping in by the padding leaves a border that stays zero. The
  // rect and UVs below cover the inner 10×12 alone.
  x += kPadding;
  y += kPadding;
  font.Rasterize(glyph, scale, page.pixels.data() + static_cast<std::size_t>(y) * page.size + x, box.width(), box.height(),
                 page.size);

  out.page = pageIndex;
  out.rect = {x, y, x + box.width(), y + box.height()};
  const float size = static_cast<float>(page.size);
  out.u0 = static_cast<float>(out.rect.x0) / size;
  out.v0 = static_cast<float>(out.rect.y0) / size;
  out.u1 = static_cast<float>(out.rect.x1) / size;
  out.v1 = static_cast<float>(out.rect.y1) / size;
  Include(page.dirty, out.rect);
  page.version = ++version_;
  return out;
}

bool GlyphAtlas::Pack(int width, int height, int& page, int& x, int& y) {
  // Tested before the loop, since a glyph too big for an empty page would otherwise open pages up
  // to the limit in vain.
  if (width > pageSize_ || height > pageSize_) {
    Debug::LogWarning("Glyph is larger than an atlas page and is not drawn");
    return false;
  }
  stbrp_rect rect{};
  rect.w = width;
  rect.h = height;
  // The bound includes pages_.size() on purpose: that last step opens a page, and the same pass
  // then packs into it.
  for (std::size_t i = 0; i <= pages_.size(); ++i) {
    if (i == pages_.size()) {
      if (static_cast<int>(pages_.size()) >= maxPages_) break;
      OpenPage();
    }
    if (stbrp_pack_rects(&pages_[i]->packer, &rect, 1) && rect.was_packed) {
      page = static_cast<int>(i);
      x = rect.x;
      y = rect.y;
      return true;
    }
  }
  // Warned about once until Clear() resets the flag.
  if (!reportedFull_) Debug::LogWarning("Glyph atlas is full; further new glyphs are not drawn");
  reportedFull_ = true;
  return false;
}

GlyphAtlas::PackedPage& GlyphAtlas::OpenPage() {
  pages_.push_back(std::make_unique<PackedPage>(pageSize_));
  // A fresh version makes the renderer create a texture for the page even before a glyph lands on
  // it.
  pages_.back()->page.version = ++version_;
  return *pages_.back();
}

const AtlasPage& GlyphAtlas::page(std::size_t index) const { return pages_.at(index)->page; }

PixelRect GlyphAtlas::TakeDirtyRect(std::size_t index) { return std::exchange(pages_.at(index)->page.dirty, PixelRect{}); }

void GlyphAtlas::Clear() {
  // Both go together, because each stored glyph refers to its page by index.
  pages_.clear();
  glyphs_.clear();
  reportedFull_ = false;
  ++version_;
}

}  // namespace sky::text

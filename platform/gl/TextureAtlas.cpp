/*
 * Packs small textures and glyph pages into large shared GL textures. Find looks a texture up by
 * address, checks that it is still the same one, and uploads it if it is new or its version moved;
 * Allocate supplies room from the first page that has it, or from a new page. Space is not
 * reclaimed slot by slot: a page counts its slots in use and starts over when the count reaches
 * zero. The GL calls need a current context, the destructor included.
 */
#include "platform/gl/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace sky::gl {
TextureAtlas::~TextureAtlas() {
  for (const Page& p : pages_) glDeleteTextures(1, &p.id);
}

void TextureAtlas::NewPage() {
  Page page;
  glGenTextures(1, &page.id);
  glBindTexture(GL_TEXTURE_2D, page.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Pages have one level only. The default minifying filter expects mipmaps, and without them the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(page);
}

// Shelves: slots go left to right along the current shelf; a slot that does not fit opens a new shelf above.
bool TextureAtlas::AllocateIn(Page& page, std::size_t index, int width, int height, Slot& slot) {
  // The border is added on both sides: a 100 x 60 image takes 104 x 64. With the shelf filled to x
  // = 2000, 2000 + 104 exceeds 2048 and a new shelf is opened.
  const int w = width + 2 * kBorder, h = height + 2 * kBorder;
  if (page.x + w > kPageSize) {
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.x = 0;
  }
  if (page.shelfY + h > kPageSize) return false;
  // The slot's position is that of the image itself, past the border.
  slot = {index, page.x + kBorder, page.shelfY + kBorder, width, height, 0, {}};
  page.x += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  ++page.slotsInUse;
  return true;
}

std::optional<TextureAtlas::Slot> TextureAtlas::Allocate(int width, int height) {
  Slot slot;
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (AllocateIn(pages_[i], i, width, height, slot)) return slot;
  NewPage();
  if (AllocateIn(pages_.back(), pages_.size() - 1, width, height, slot)) return slot;
  return std::nullopt;
}

template <class Pixel>
void TextureAtlas::UploadArea(const Slot& slot, int x0, int y0, int x1, int y1, Pixel pixel) {
  // Out to the border where the area reaches the image's edge.
  if (x0 == 0) x0 = -kBorder;
  if (y0 == 0) y0 = -kBorder;
  if (x1 == slot.width) x1 = slot.width + kBorder;
  if (y1 == slot.height) y1 = slot.height + kBorder;
  // An 8 x 8 image sent whole runs from -2 to 10, so 12 x 12 pixels are written; an area that
  // touches no edge keeps its own size.
  const int width = x1 - x0, height = y1 - y0;
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* out = rgba.data();
  // Clamping maps border positions to the nearest edge pixel, so x = -2 reads column 0.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, out += 4) pixel(std::clamp(x, 0, slot.width - 1), std::clamp(y, 0, slot.height - 1), out);
  glBindTexture(GL_TEXTURE_2D, pages_[slot.page].id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x + x0, slot.y + y0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  ++uploads_;
}

// The slot must have the texture's present size, since its width serves as the row length of the
// source pixels.
void TextureAtlas::Upload(const Slot& slot, const Texture& texture) {
  const std::uint8_t* pixels = texture.pixels().data();
  const auto width = static_cast<std::size_t>(slot.width);
  UploadArea(slot, 0, 0, slot.width, slot.height, [&](int x, int y, std::uint8_t* out) {
    const std::uint8_t* from = pixels + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    std::copy(from, from + 4, out);
  });
}

// With the border, a region has to be at most 2044 pixels a side to fit a page.
std::optional<TextureAtlas::Place> TextureAtlas::ReserveCoverage(int size) {
  const std::optional<Slot> slot = Allocate(size, size);
  if (!slot) return std::nullopt;
  return PlaceOf(*slot);
}

void TextureAtlas::UploadCoverage(const Place& place, const std::uint8_t* coverage, int size, int x0, int y0, int x1,
                                  int y1) {
  // A Place carries the GL name and not the index, so the page is searched for; an unknown name is
  // ignored.
  const auto page = static_cast<std::size_t>(
      std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == place.page; }) - pages_.begin());
  if (page == pages_.size()) return;
  Slot slot;
  slot.page = page;
  // Turns the page fraction back into pixels, rounding away any float error. `size` must be the
  // one the region was reserved with.
  slot.x = static_cast<int>(std::lround(place.rect.x * kPageSize));
  slot.y = static_cast<int>(std::lround(place.rect.y * kPageSize));
  slot.width = slot.height = size;
  const auto stride = static_cast<std::size_t>(size);
  UploadArea(slot, x0, y0, x1, y1, [&](int x, int y, std::uint8_t* out) {
    out[0] = out[1] = out[2] = 255;
    out[3] = coverage[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
  });
}

// Positions become fractions of the page: a 64 pixel wide slot has a width of 64 / 2048 = 0.03125.
TextureAtlas::Place TextureAtlas::PlaceOf(const Slot& slot) const {
  constexpr float size = kPageSize;
  return {pages_[slot.page].id, Vector4(static_cast<float>(slot.x) / size, static_cast<float>(slot.y) / size,
                                        static_cast<float>(slot.width) / size, static_cast<float>(slot.height) / size)};
}

std::optional<TextureAtlas::Place> TextureAtlas::Find(const std::shared_ptr<Texture>& texture) {
  // A null or empty texture is drawn as plain white.
  if (!texture || texture->width() == 0 || texture->height() == 0) return White();
  // Pages are sampled linearly, so a texture with another filter cannot share them.
  if (texture->filter != TextureFilter::Linear || texture->width() > kLargestSide || texture->height() > kLargestSide)
    return std::nullopt;
  auto it = slots_.find(texture.get());
  // The address alone does not prove identity, so the weak pointer must still lead to this very
  // texture.
  if (it != slots_.end() && it->second.source.lock() == texture && it->second.width == texture->width() &&
      it->second.height == texture->height()) {
    if (it->second.version != texture->version()) {
      Upload(it->second, *texture);
      it->second.version = texture->version();
    }
    return PlaceOf(it->second);
  }
  if (it != slots_.end()) {  // another texture at the same address, or a new size: the old slot is given up
    --pages_[it->second.page].slotsInUse;
    slots_.erase(it);
  }
  std::optional<Slot> slot = Allocate(texture->width(), texture->height());
  if (!slot) return std::nullopt;
  slot->version = texture->version();
  slot->source = texture;
  Upload(*slot, *texture);
  return PlaceOf(slots_[texture.get()] = *slot);
}

TextureAtlas::Place TextureAtlas::White() {
  if (!white_) {
    white_ = Allocate(2, 2);
    if (!white_) return {};
    UploadArea(*white_, 0, 0, 2, 2, [](int, int, std::uint8_t* out) { std::fill(out, out + 4, std::uint8_t{255}); });
  }
  // The rect shrinks to the centre of the 2 x 2 spot with no size, so whatever uv a vertex has
  // lands on the same white point, a full pixel away from the spot's edge.
  Place place = PlaceOf(*white_);
  place.rect = Vector4(place.rect.x + place.rect.z / 2, place.rect.y + place.rect.w / 2, 0, 0);
  return place;
}

// Glyph regions count as slots in use but are not listed in slots_, so a page holding one is not
// started over here.
void TextureAtlas::DropExpired() {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (it->second.source.expired()) {
      --pages_[it->second.page].slotsInUse;
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
  // A page whose every slot is free starts filling from the bottom again (the white spot keeps its page in use).
  for (Page& page : pages_)
    if (page.slotsInUse == 0) page.shelfY = page.shelfHeight = page.x = 0;
}

}  // namespace sky::gl

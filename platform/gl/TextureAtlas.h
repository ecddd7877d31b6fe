#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace sky::gl {

// Small linear-filtered RGBA textures packed into shared pages, so surfaces and UI sprites of different textures can
// go in one draw. Each texture sits in its own slot with a border of its edge pixels repeated, so a sample at any
// point of [0, 1] reads exactly what the texture alone would with clamp-to-edge. A texture whose pixels change is
// copied again into its slot (a new slot when its size changed).
class TextureAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kBorder = 2;
  static constexpr int kLargestSide = 512;  // bigger textures keep a texture of their own

  // A texture's place: the page and the rectangle of its pixels in the page's coordinates (u, v, width, height),
  // v = 0 at the texture's first row.
  struct Place {
    GLuint page = 0;
    Vector4 rect{0, 0, 1, 1};
  };

  TextureAtlas() = default;
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // The texture's place, copying it in first when it is new or changed; nothing for a texture that is not packed
  // (too big, sampled by nearest pixel, empty): draw it with a texture of its own.
  std::optional<Place> Find(const std::shared_ptr<Texture>& texture);
  // A white spot of the first page (a rectangle of no size), for surfaces without a texture.
  Place White();
  // A square region of `size` pixels kept for a single-channel coverage image (a glyph page), drawn as white with the
  // coverage as its alpha, so texts and pictures share one texture. Nothing when no page has room.
  std::optional<Place> ReserveCoverage(int size);
  // Copies the area [x0, x1) x [y0, y1) of a coverage image of `size` (rows `size` bytes apart) into its region.
  void UploadCoverage(const Place& place, const std::uint8_t* coverage, int size, int x0, int y0, int x1, int y1);
  // Slots whose textures are gone are given up now and then; a page with none in use is cleared for new ones.
  void DropExpired();
  int uploads() const { return uploads_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    GLuint id = 0;
    int shelfY = 0, shelfHeight = 0, x = 0;  // the shelf being filled
    int slotsInUse = 0;
  };
  struct Slot {
    std::size_t page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // of the texture's pixels, inside the border
    std::uint64_t version = 0;
    std::weak_ptr<Texture> source;
  };
  std::optional<Slot> Allocate(int width, int height);
  bool AllocateIn(Page& page, std::size_t index, int width, int height, Slot& slot);
  void NewPage();
  void Upload(const Slot& slot, const Texture& texture);
  // Copies an area of a slot's image, given pixel by pixel (RGBA); where the area meets the image's edge, the border
  // beyond it repeats the edge pixels.
  template <class Pixel>
  void UploadArea(const Slot& slot, int x0, int y0, int x1, int y1, Pixel pixel);
  Place PlaceOf(const Slot& slot) const;

  std::vector<Page> pages_;
  std::unordered_map<const Texture*, Slot> slots_;
  std::optional<Slot> white_;
  int uploads_ = 0;
};

}  // namespace sky::gl

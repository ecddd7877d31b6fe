#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gl/GpuTextureCache.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextCache.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace sky {
class Engine;
class Image;
class Text;
}

namespace sky::gl {

// The UI on top of the scene: the engine's draw list in order, as textured triangles batched into few draws.
// Pictures and the glyph pages of the texts live in the shared texture atlas (a glyph page as white with its coverage
// as alpha) and clipped items are cut to their clip rectangle here, so a new draw starts only where the atlas page
// changes (or at a picture too big for the atlas). Images (colour, picture, nine-slice, fill), texts and the caret of
// a focused input field.
class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(const Engine& engine, int width, int height, TextureAtlas& atlas, GpuTextureCache& textures,
            RenderStats& stats);
  bool ready() const { return shader_.valid(); }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    GLuint texture;
    std::size_t first, count;  // vertices
  };
  using Place = TextureAtlas::Place;
  void AddImage(const UiDrawItem& item, const Image& image);
  void AddText(const UiDrawItem& item, const Text& text);
  void AddCaret(const UiDrawItem& item, const Text& text);
  // uv are fractions of the picture or glyph page at `place`.
  void AddQuad(const UiDrawItem& item, const Place& place, const std::array<Vector2, 4>& p,
               const std::array<Vector2, 4>& uv, Color color);
  void AddTriangle(const UiDrawItem& item, const Place& place, const std::array<Vector2, 3>& p,
                   const std::array<Vector2, 3>& uv, Color color);
  void AddVertices(GLuint texture, const Vertex* first, std::size_t count);
  // Where a picture is drawn from: its atlas place, or a texture of its own; white when it has none.
  Place PlaceOf(const std::shared_ptr<Texture>& picture);
  void Flush(int width, int height, RenderStats& stats);
  Place GlyphPage(std::size_t page);

  ShaderProgram shader_;
  GLuint vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  TextCache text_;
  struct GlyphPlace {
    std::optional<Place> place;
    std::uint64_t version = ~0ull;
    bool whole = true;  // the next upload copies the whole page
  };
  std::vector<GlyphPlace> pages_;
  std::size_t glyphsSeen_ = 0;  // fewer glyphs than before: the glyph atlas was cleared
  GpuTextureCache* textures_ = nullptr;  // of the frame being drawn
  TextureAtlas* atlas_ = nullptr;
  RenderStats* stats_ = nullptr;
};

}  // namespace sky::gl

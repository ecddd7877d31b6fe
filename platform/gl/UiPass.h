#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/GpuTextureCache.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextCache.h"
#include "platform/ui/UiDrawList.h"

namespace sky {
class Engine;
class Image;
class Text;
}

namespace sky::gl {

// The UI on top of the scene: the engine's draw list in order, as textured quads batched into few draws
// (a new draw only where the texture, the kind of texture or the clip changes). Images (colour, picture,
// nine-slice, fill), texts (glyph atlas pages as single-channel textures) and the caret of a focused input field.
class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(const Engine& engine, int width, int height, GpuTextureCache& textures, RenderStats& stats);
  bool ready() const { return shader_.valid(); }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    GLuint texture;
    bool glyphs;
    bool clipped;
    Rect clip;
    std::size_t first, count;  // vertices
  };
  void AddImage(const UiDrawItem& item, const Image& image);
  void AddText(const UiDrawItem& item, const Text& text);
  void AddCaret(const UiDrawItem& item, const Text& text);
  void AddQuad(const UiDrawItem& item, GLuint texture, bool glyphs, const std::array<Vector2, 4>& p,
               const std::array<Vector2, 4>& uv, Color color);
  void AddTriangle(const UiDrawItem& item, GLuint texture, bool glyphs, const std::array<Vector2, 3>& p,
                   const std::array<Vector2, 3>& uv, Color color);
  void BeginRun(const UiDrawItem& item, GLuint texture, bool glyphs);
  void Flush(int width, int height, RenderStats& stats);
  GLuint GlyphPageTexture(std::size_t page);

  ShaderProgram shader_;
  GLuint vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  TextCache text_;
  struct PageTexture {
    GLuint id = 0;
    std::uint64_t version = ~0ull;
  };
  std::vector<PageTexture> pages_;
  GpuTextureCache* textures_ = nullptr;  // of the frame being drawn
  RenderStats* stats_ = nullptr;
};

}  // namespace sky::gl

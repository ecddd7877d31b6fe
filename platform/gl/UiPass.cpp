/*
 * Turns the engine's UI draw list into one array of screen-pixel vertices, split into runs that
 * share texture, kind and clip, and draws it blended with the depth test off. Draw is the entry
 * point: it empties the arrays and stores the texture cache and stats pointers that its helpers
 * read. Images, texts and carets become quads or triangle fans, and all their vertices pass
 * through AddTriangle and BeginRun. Glyph pages are uploaded while the quads are still being
 * collected. Flush comes last and draws the runs in list order, so later items cover earlier ones.
 */
#include "platform/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/gl/GlCheck.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky::gl {
namespace {

// Dividing by uScreen gives 0 to 1, and the scaling then gives clip space: x = 200 on a screen 800
// wide becomes 0.25, then -0.5.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs take their colour from the vertex and only their alpha from the texture; pictures
// multiply all four channels by the vertex colour.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlyphs;  // 1: a single-channel glyph page, its red channel is the coverage
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uGlyphs == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// A point of the item's quad from fractions across (s, left to right) and up (t, bottom to top).
Vector2 At(const UiDrawItem& item, float s, float t) {
  const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
  // Interpolates along the bottom and top edges, then between them, so a rotated quad works too.
  // Fractions outside 0 to 1 extrapolate, which is how overflowing text gets drawn beyond its
  // rectangle.
  const Vector2 bottom = c[0] + (c[3] - c[0]) * s;
  const Vector2 top = c[1] + (c[2] - c[1]) * s;
  return bottom + (top - bottom) * t;
}

// Texture v runs down the image (row 0 is the top), the quad's t runs up.
Vector2 Uv(float s, float t) { return {s, 1 - t}; }

}  // namespace

// The vertex array object remembers the attribute layout and the buffer bound while it is set. The
// offsets of 0, 2 and 4 floats must follow the member order of Vertex and the shader's locations.
// No storage is allocated here: capacity_ starts at 0, so the first Flush that has vertices does
// it.
UiPass::UiPass() {
  shader_.Build("ui", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

// Needs the GL context to be current still. A page slot that never got a texture holds id 0, which
// glDeleteTextures ignores.
UiPass::~UiPass() {
  for (const PageTexture& p : pages_) glDeleteTextures(1, &p.id);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPass::Draw(const Engine& engine, int width, int height, GpuTextureCache& textures, RenderStats& stats) {
  vertices_.clear();
  runs_.clear();
  textures_ = &textures;
  stats_ = &stats;
  for (const UiDrawItem& item : CollectUiDrawList(engine)) {
    if (!item.visible || item.color.a <= 0) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(item, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(item, *text);
      // Added after the text's glyphs so that it is drawn over them. It is called for an empty
      // text as well, where AddText adds nothing.
      AddCaret(item, *text);
    }
  }
  if (static_cast<int>(Time::frameCount) % 300 == 0) text_.DropExpired();
  Flush(width, height, stats);
}

// Compares with the last run only, since joining an older one would change the drawing order:
// textures A, B, A make three runs. The clip rectangles matter only when both are clipped. Must be
// called before the vertices are pushed, because a new run starts at the current vertex count.
void UiPass::BeginRun(const UiDrawItem& item, GLuint texture, bool glyphs) {
  if (!runs_.empty()) {
    const Run& r = runs_.back();
    if (r.texture == texture && r.glyphs == glyphs && r.clipped == item.clipped && (!item.clipped || r.clip == item.clipRect))
      return;
  }
  runs_.push_back({texture, glyphs, item.clipped, item.clipRect, vertices_.size(), 0});
}

// Corners and uv both come in the order bottom-left, top-left, top-right, bottom-right. The quad
// is split along the diagonal from corner 0 to corner 2, giving six vertices.
void UiPass::AddQuad(const UiDrawItem& item, GLuint texture, bool glyphs, const std::array<Vector2, 4>& p,
                     const std::array<Vector2, 4>& uv, Color color) {
  AddTriangle(item, texture, glyphs, {p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]}, color);
  AddTriangle(item, texture, glyphs, {p[0], p[2], p[3]}, {uv[0], uv[2], uv[3]}, color);
}

void UiPass::AddTriangle(const UiDrawItem& item, GLuint texture, bool glyphs, const std::array<Vector2, 3>& p,
                         const std::array<Vector2, 3>& uv, Color color) {
  BeginRun(item, texture, glyphs);
  for (int i = 0; i < 3; ++i) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
  runs_.back().count += 3;
}

void UiPass::AddImage(const UiDrawItem& item, const Image& image) {
  const std::shared_ptr<Texture> picture = Texture::Find(image.sprite);
  const GLuint texture = textures_->Get(picture);
  // Cells of the quad: fractions across and up, with the picture's fractions for each.
  std::vector<float> s{0, 1}, t{0, 1}, us{0, 1}, vt{0, 1};
  // Sizes are measured between the corners, in screen pixels, so they hold for a rotated quad. An
  // empty one returns below, before anything divides by them.
  const float w = glm::length(item.corners[3] - item.corners[0]);
  const float h = glm::length(item.corners[1] - item.corners[0]);
  if (w <= 0 || h <= 0) return;
  if (image.type == ImageType::Sliced && picture) {
    const float ppu = image.rectTransform() ? image.rectTransform()->pixelsPerUnit() : 1;
    const Vector4 b = image.border;  // left, bottom, right, top
    // Borders become fractions of the quad, each capped at half so that opposite ones cannot
    // overlap. A border of 20 at 2 pixels per unit on a quad 60 wide would be 0.67 and becomes
    // 0.5.
    const float left = std::min(b.x * ppu / w, 0.5f), right = std::min(b.z * ppu / w, 0.5f);
    const float bottom = std::min(b.y * ppu / h, 0.5f), top = std::min(b.w * ppu / h, 0.5f);
    s = {0, left, 1 - right, 1};
    t = {0, bottom, 1 - top, 1};
    // The picture's cuts use its own pixels without the cap: a border of 16 in a picture 64 wide
    // cuts at 0.25.
    us = {0, b.x / picture->width(), 1 - b.z / picture->width(), 1};
    vt = {0, b.y / picture->height(), 1 - b.w / picture->height(), 1};
  } else {
    if (image.preserveAspect && picture && picture->height() > 0) {
      const float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
      // The quad is wider than the picture, so its sides stay empty: a square picture in 200 by
      // 100 uses half the width, s from 0.25 to 0.75. The other branch does the same with the
      // height.
      if (w / h > aspect) {
        const float used = aspect * h / w;
        s = {(1 - used) / 2, (1 + used) / 2};
      } else {
        const float used = w / aspect / h;
        t = {(1 - used) / 2, (1 + used) / 2};
      }
    }
    if (image.type == ImageType::Filled && image.fillMethod != FillMethod::Radial360) {
      const float f = image.fillAmount();
      auto& cut = image.fillMethod == FillMethod::Horizontal ? s : t;
      auto& cutUv = image.fillMethod == FillMethod::Horizontal ? us : vt;
      if (image.fillOrigin == 0) {
        // Quad and picture are cut by the same share, so the picture is uncovered rather than
        // squeezed. With s from 0.25 to 0.75 and a fill of 0.25, s ends at 0.375 and the picture
        // at 0.25.
        cut[1] = cut[0] + (cut[1] - cut[0]) * f;
        cutUv[1] = f;
      } else {
        // The same cut from the far end: with those numbers s starts at 0.625 and the picture at
        // 0.75.
        cut[0] = cut[1] - (cut[1] - cut[0]) * f;
        cutUv[0] = 1 - f;
      }
    }
  }
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    // A fan from the centre, sweeping fillAmount of a turn from the origin side, the square's edge as its rim.
    const float start = 180.f - 90.f * static_cast<float>(image.fillOrigin);  // degrees from +x: bottom, right, top, left
    const float sweep = 360.f * image.fillAmount() * (image.fillClockwise ? -1.f : 1.f);
    // One triangle for each 5 degrees or part of them: half a turn makes 36. The minimum of 1
    // keeps the divisions by steps below valid when the fill is 0.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 5.f)));
    auto rim = [&](float degrees) {
      const float a = (start + 90.f + degrees) * Mathf::Deg2Rad;  // bottom is -90 from +x
      Vector2 d{std::cos(a), std::sin(a)};
      // Stretches the direction until its larger part is 0.5, which moves it from the circle to
      // the square's edge: 45 degrees gives (0.5, 0.5), which is the corner (1, 1) once the centre
      // is added.
      d /= std::max(std::abs(d.x), std::abs(d.y)) * 2;
      return Vector2(0.5f) + d;
    };
    const Vector2 c{0.5f, 0.5f};
    for (int i = 0; i < steps; ++i) {
      const Vector2 a = rim(sweep * static_cast<float>(i) / steps), b = rim(sweep * static_cast<float>(i + 1) / steps);
      AddTriangle(item, texture, false, {At(item, c.x, c.y), At(item, a.x, a.y), At(item, b.x, b.y)},
                  {Uv(c.x, c.y), Uv(a.x, a.y), Uv(b.x, b.y)}, item.color);
    }
    return;
  }
  // Two cuts in each direction make a single cell, the four of a sliced image make nine. Only in
  // the second case can there be a centre cell to leave out.
  for (std::size_t j = 0; j + 1 < t.size(); ++j)
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      const bool centre = s.size() == 4 && i == 1 && j == 1;
      if (centre && !image.fillCenter) continue;
      AddQuad(item, texture, false,
              {At(item, s[i], t[j]), At(item, s[i], t[j + 1]), At(item, s[i + 1], t[j + 1]), At(item, s[i + 1], t[j])},
              {Uv(us[i], vt[j]), Uv(us[i], vt[j + 1]), Uv(us[i + 1], vt[j + 1]), Uv(us[i + 1], vt[j])}, item.color);
    }
}

void UiPass::AddText(const UiDrawItem& item, const Text& text) {
  if (text.text.empty()) return;
  const float w = glm::length(item.corners[3] - item.corners[0]);
  const float h = glm::length(item.corners[1] - item.corners[0]);
  const RectTransform* rect = text.rectTransform();
  const float ppu = rect ? rect->pixelsPerUnit() : 1;
  const bool overflowH = text.horizontalOverflow == HorizontalWrapMode::Overflow;
  const bool overflowV = text.verticalOverflow == VerticalWrapMode::Overflow;
  const TextCache::Entry& entry = text_.Get(text, overflowH ? 0 : w, overflowV ? 0 : h, ppu);
  // Box pixels (origin top-left, y down) to the quad's fractions. An unbounded box still aligns in the rectangle.
  const text::TextLayout& layout = entry.layout;
  // Places the whole layout by the alignment, and may go negative: centred text 160 wide in a box
  // of 100 is shifted by -30, so it sticks out equally on both sides.
  const float offsetX = overflowH ? (w - layout.width) * AnchorFraction(text.alignment).x - layout.left : 0;
  const float offsetY = overflowV ? (h - layout.height) * (1 - AnchorFraction(text.alignment).y) - layout.top : 0;
  for (const text::GlyphQuad& q : layout.quads) {
    // Tests the glyph's top edge, with half a pixel of tolerance, so a glyph that begins inside
    // the box is drawn whole.
    if (!overflowV && q.y0 + offsetY > h + 0.5f) continue;  // a line below the box is cut
    const float s0 = (q.x0 + offsetX) / w, s1 = (q.x1 + offsetX) / w;
    // Flips y: a glyph from 10 to 30 in a box 100 high spans t from 0.7 to 0.9.
    const float t0 = 1 - (q.y1 + offsetY) / h, t1 = 1 - (q.y0 + offsetY) / h;
    const GLuint page = GlyphPageTexture(static_cast<std::size_t>(q.page));
    AddQuad(item, page, true, {At(item, s0, t0), At(item, s0, t1), At(item, s1, t1), At(item, s1, t0)},
            {Vector2(q.u0, q.v1), Vector2(q.u0, q.v0), Vector2(q.u1, q.v0), Vector2(q.u1, q.v1)}, item.color);
  }
}

void UiPass::AddCaret(const UiDrawItem& item, const Text& text) {
  const InputField* field = text.gameObject().GetComponentInParent<InputField>();
  if (!field || !field->isFocused() || field->textComponent.get() != &text) return;
  if (std::fmod(Time::unscaledTime, 1.06f) >= 0.53f) return;  // blinks about twice a second
  const float w = glm::length(item.corners[3] - item.corners[0]);
  const float h = glm::length(item.corners[1] - item.corners[0]);
  const RectTransform* rect = text.rectTransform();
  const float ppu = rect ? rect->pixelsPerUnit() : 1;
  const TextCache::Entry& entry = text_.Get(text, 0, h, ppu);
  const auto& glyphs = entry.arrangement.glyphs;
  const std::size_t caret = field->caretPosition();
  // An empty text has no glyphs to measure, so the alignment alone places the caret: centred in a
  // width of 200, it stands at 100.
  float x = text.text.empty() ? w * AnchorFraction(text.alignment).x
                              : entry.arrangement.left + entry.arrangement.width;
  // The caret stands before the first drawn glyph that comes from its character or a later one; glyphs and
  // characters differ in count where letters join or spaces end a line.
  auto before = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& g) { return g.source >= caret; });
  // With no such glyph x keeps the end of the text, as for caret 3 in "abc", whose glyphs come
  // from characters 0 to 2.
  if (before != glyphs.end()) x = entry.arrangement.left + before->x;
  const float size = static_cast<float>(text.fontSize) * ppu;
  const float middle = 0.5f, half = std::min(size * 0.6f, h / 2) / h;
  const float s0 = std::clamp(x / w, 0.f, 1.f), s1 = std::clamp((x + std::max(2.f, ppu * 2)) / w, 0.f, 1.f);
  AddQuad(item, textures_->White(), false,
          {At(item, s0, middle - half), At(item, s0, middle + half), At(item, s1, middle + half), At(item, s1, middle - half)},
          {Vector2(0), Vector2(0), Vector2(0), Vector2(0)}, item.color);
}

// Returns the GL texture of an atlas page, creating or refreshing it only when the page's version
// differs from the one uploaded last; an index outside the atlas gives 0. It relies on stats_, so
// it may run only within Draw.
GLuint UiPass::GlyphPageTexture(std::size_t index) {
  text::GlyphAtlas& atlas = text_.atlas();
  if (index >= atlas.pageCount()) return 0;
  if (pages_.size() <= index) pages_.resize(index + 1);
  PageTexture& page = pages_[index];
  const text::AtlasPage& source = atlas.page(index);
  if (page.id && page.version == source.version) return page.id;
  // Rows are one byte per pixel and may have lengths that are not multiples of 4, which the
  // default alignment would misread.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!page.id) {
    glGenTextures(1, &page.id);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, source.size, source.size, 0, GL_RED, GL_UNSIGNED_BYTE, source.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The full upload already holds the pending changes, so the rectangle is taken and dropped;
    // otherwise the next update would send it again.
    atlas.TakeDirtyRect(index);
  } else {
    // Only the rows and columns that changed since the last upload.
    const text::PixelRect dirty = atlas.TakeDirtyRect(index);
    glBindTexture(GL_TEXTURE_2D, page.id);
    if (!dirty.empty()) {
      // The rectangle's rows lie a full page width apart in memory. In a page 512 wide, a
      // rectangle at x 10, y 3 starts at byte 1546.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, source.size);
      glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x0, dirty.y0, dirty.width(), dirty.height(), GL_RED, GL_UNSIGNED_BYTE,
                      source.pixels.data() + static_cast<std::size_t>(dirty.y0) * source.size + dirty.x0);
      // Pixel store settings belong to the whole context, so both are put back to their defaults
      // for other uploads.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  page.version = source.version;
  ++stats_->textureUploads;
  return page.id;
}

void UiPass::Flush(int width, int height, RenderStats& stats) {
  if (vertices_.empty() || !shader_.valid()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Storage grows to twice the need, at least 1024 vertices, and never shrinks: 700 vertices
  // reserve 1400. Frames that fit reuse it.
  if (vertices_.size() > capacity_) {
    capacity_ = std::max<std::size_t>(vertices_.size() * 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  shader_.Use();
  shader_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
  shader_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha is right: 0.5 over an opaque pixel leaves
  // 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  for (const Run& run : runs_) {
    if (run.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21.
      // Negative sizes are raised to 0, since glScissor rejects them and would keep the previous
      // box.
      const int x0 = static_cast<int>(std::floor(run.clip.xMin())), y0 = static_cast<int>(std::floor(run.clip.yMin()));
      const int x1 = static_cast<int>(std::ceil(run.clip.xMax())), y1 = static_cast<int>(std::ceil(run.clip.yMax()));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    shader_.Set("uGlyphs", run.glyphs ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // A later glClear of the depth buffer would do nothing while depth writes are off. The depth
  // test and culling stay off and blending stays on, so passes that need otherwise must set them.
  glDepthMask(GL_TRUE);
  // Counts six vertices as a quad, so two fan triangles count as one.
  stats.uiQuads += static_cast<int>(vertices_.size() / 6);
  SKY_GL_CHECK("ui pass");
}

}  // namespace sky::gl

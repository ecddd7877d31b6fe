/*
 * Turns the engine's UI draw list into one vertex array of triangles and draws it in list order
 * with blending. Draw walks the items; images, texts and the caret are built as quads or fans in
 * fractions of the item's rectangle, cut on the CPU to the clip box, and appended to runs that
 * share a texture. Flush then uploads the lot and issues one draw per run. Pictures and glyph
 * pages mostly come from the shared atlas, which is what lets neighbouring items join a run. The
 * atlas, cache and stats pointers are set by Draw before anything is added.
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

// Maps pixels to clip space: on a 1920 wide screen x = 0 gives -1, 960 gives 0 and 1920 gives 1.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out highp vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pictures and glyph pages alike: a glyph page is white with its coverage as alpha.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;  // a texel of a 2048 page is finer than half precision
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// A point of the item's quad from fractions across (s, left to right) and up (t, bottom to top).
Vector2 At(const UiDrawItem& item, float s, float t) {
  const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
  const Vector2 bottom = c[0] + (c[3] - c[0]) * s;
  const Vector2 top = c[1] + (c[2] - c[1]) * s;
  return bottom + (top - bottom) * t;
}

// Texture v runs down the image (row 0 is the top), the quad's t runs up.
Vector2 Uv(float s, float t) { return {s, 1 - t}; }

struct ClipVertex {
  Vector2 p, uv;
};

// The part of a convex polygon on the inner side of one edge of the clip box (axis 0: x, 1: y; keep >= limit when
// `above`), the uv carried along the cut edges.
std::vector<ClipVertex> CutAt(const std::vector<ClipVertex>& polygon, int axis, float limit, bool above) {
  // Walks the edges in order, keeping inside corners and adding a point where an edge crosses the
  // limit, so the result stays convex and in the same winding. A polygon wholly outside comes back
  // empty, and an empty one passes through.
  std::vector<ClipVertex> kept;
  auto inside = [&](const ClipVertex& v) { return above ? v.p[axis] >= limit : v.p[axis] <= limit; };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipVertex& a = polygon[i];
    const ClipVertex& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) {
      // The two ends lie on different sides, so the divisor is not zero. From 10 to 30 with the
      // limit at 15, f is 0.25, and the uv moves by the same share.
      const float f = (limit - a.p[axis]) / (b.p[axis] - a.p[axis]);
      kept.push_back({a.p + (b.p - a.p) * f, a.uv + (b.uv - a.uv) * f});
    }
  }
  return kept;
}

}  // namespace

UiPass::UiPass() {
  shader_.Build("ui", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The attribute layout is recorded in the vertex array object along with the buffer bound here.
  // The offsets follow the order in which AddTriangle fills a Vertex: two floats of position, two
  // of uv, four of colour.
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPass::Draw(const Engine& engine, int width, int height, TextureAtlas& atlas, GpuTextureCache& textures,
                  RenderStats& stats) {
  vertices_.clear();
  runs_.clear();
  // Kept for the helper methods, which use them while the items are added.
  textures_ = &textures;
  atlas_ = &atlas;
  stats_ = &stats;
  for (const UiDrawItem& item : CollectUiDrawList(engine)) {
    // Fully transparent items would add vertices without changing a pixel.
    if (!item.visible || item.color.a <= 0) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(item, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(item, *text);
      // The caret follows its own text, so it is blended over the glyphs.
      AddCaret(item, *text);
    }
  }
  if (static_cast<int>(Time::frameCount) % 300 == 0) text_.DropExpired();
  Flush(width, height, stats);
}

// A run binds one picture texture and one glyph page; what needs another starts a new run.
void UiPass::AddVertices(GLuint texture, const Vertex* first, std::size_t count) {
  // The comparison is with the last run alone: textures A, B, A make three runs. Merging the two A
  // runs would change which item lies on top.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), first, first + count);
  runs_.back().count += count;
}

// A picture the atlas does not take is bound as a texture of its own, with a rect that leaves the
// uv as it is.
UiPass::Place UiPass::PlaceOf(const std::shared_ptr<Texture>& picture) {
  if (const std::optional<Place> place = atlas_->Find(picture)) return *place;
  return {textures_->Get(picture), Vector4(0, 0, 1, 1)};
}

void UiPass::AddQuad(const UiDrawItem& item, const Place& place, const std::array<Vector2, 4>& p,
                     const std::array<Vector2, 4>& uv, Color color) {
  // Corners come in the order bottom-left, top-left, top-right, bottom-right, and the quad is
  // split along the diagonal from the first to the third.
  AddTriangle(item, place, {p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]}, color);
  AddTriangle(item, place, {p[0], p[2], p[3]}, {uv[0], uv[2], uv[3]}, color);
}

// A clipped item is cut to its clip box rounded out to whole pixels, the pixels a scissor box would let through.
void UiPass::AddTriangle(const UiDrawItem& item, const Place& place, const std::array<Vector2, 3>& p,
                         const std::array<Vector2, 3>& uv, Color color) {
  std::vector<ClipVertex> polygon{{p[0], uv[0]}, {p[1], uv[1]}, {p[2], uv[2]}};
  if (item.clipped) {
    const Rect& c = item.clipRect;
    // A box from 10.4 to 50.2 cuts at 10 and 51. Cutting here rather than with glScissor lets
    // items with different clip boxes stay in one draw.
    polygon = CutAt(polygon, 0, std::floor(c.xMin()), true);
    polygon = CutAt(polygon, 0, std::ceil(c.xMax()), false);
    polygon = CutAt(polygon, 1, std::floor(c.yMin()), true);
    polygon = CutAt(polygon, 1, std::ceil(c.yMax()), false);
  }
  const Vector2 origin(place.rect.x, place.rect.y), size(place.rect.z, place.rect.w);
  auto vertex = [&](const ClipVertex& v) {
    // Takes a uv of 0 to 1 into the picture's part of the page; a rect of no size sends all
    // corners to one point.
    const Vector2 at = origin + v.uv * size;
    return Vertex{v.p.x, v.p.y, at.x, at.y, color.r, color.g, color.b, color.a};
  };
  // A convex polygon of n corners becomes a fan of n - 2 triangles, and none at all when the cut
  // left nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    const Vertex triangle[3] = {vertex(polygon[0]), vertex(polygon[i]), vertex(polygon[i + 1])};
    AddVertices(place.page, triangle, 3);
  }
}

void UiPass::AddImage(const UiDrawItem& item, const Image& image) {
  const std::shared_ptr<Texture> picture = Texture::Find(image.sprite);
  const Place texture = PlaceOf(picture);
  // Cells of the quad: fractions across and up, with the picture's fractions for each.
  std::vector<float> s{0, 1}, t{0, 1}, us{0, 1}, vt{0, 1};
  // Edge lengths in screen pixels, measured along the quad's own sides so that they hold for a
  // rotated item too.
  const float w = glm::length(item.corners[3] - item.corners[0]);
  const float h = glm::length(item.corners[1] - item.corners[0]);
  // Both lengths are divisors below.
  if (w <= 0 || h <= 0) return;
  if (image.type == ImageType::Sliced && picture) {
    const float ppu = image.rectTransform() ? image.rectTransform()->pixelsPerUnit() : 1;
    const Vector4 b = image.border;  // left, bottom, right, top
    // The border is scaled to screen pixels and then to a fraction: 10 at 2 pixels per unit in a
    // width of 100 gives 0.2. The cap of 0.5 stops opposite borders from crossing in a small box.
    const float left = std::min(b.x * ppu / w, 0.5f), right = std::min(b.z * ppu / w, 0.5f);
    const float bottom = std::min(b.y * ppu / h, 0.5f), top = std::min(b.w * ppu / h, 0.5f);
    s = {0, left, 1 - right, 1};
    t = {0, bottom, 1 - top, 1};
    // The uv cuts use the border in the picture's own pixels, unscaled, so corners keep their look
    // while the middle stretches.
    us = {0, b.x / picture->width(), 1 - b.z / picture->width(), 1};
    vt = {0, b.y / picture->height(), 1 - b.w / picture->height(), 1};
  } else {
    if (image.preserveAspect && picture && picture->height() > 0) {
      const float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
      if (w / h > aspect) {
        // The box is too wide: a 200 x 100 picture in a 400 x 100 box uses 0.5 of the width, from
        // 0.25 to 0.75.
        const float used = aspect * h / w;
        s = {(1 - used) / 2, (1 + used) / 2};
      } else {
        // The box is too tall: the same picture in a 100 x 100 box uses half the height.
        const float used = w / aspect / h;
        t = {(1 - used) / 2, (1 + used) / 2};
      }
    }
    // Quad and uv are cut by the same share, so the picture is revealed and not squeezed. The cut
    // works within the range left by preserveAspect: 0.25 to 0.75 filled by a quarter from origin
    // 0 ends at 0.375, with the uv ending at 0.25.
    if (image.type == ImageType::Filled && image.fillMethod != FillMethod::Radial360) {
      const float f = image.fillAmount();
      auto& cut = image.fillMethod == FillMethod::Horizontal ? s : t;
      auto& cutUv = image.fillMethod == FillMethod::Horizontal ? us : vt;
      if (image.fillOrigin == 0) {
        cut[1] = cut[0] + (cut[1] - cut[0]) * f;
        cutUv[1] = f;
      } else {
        cut[0] = cut[1] - (cut[1] - cut[0]) * f;
        cutUv[0] = 1 - f;
      }
    }
  }
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    // A fan from the centre, sweeping fillAmount of a turn from the origin side, the square's edge as its rim.
    const float start = 180.f - 90.f * static_cast<float>(image.fillOrigin);  // degrees from +x: bottom, right, top, left
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    const float sweep = 360.f * image.fillAmount() * (image.fillClockwise ? -1.f : 1.f);
    // A slice spans at most 5 degrees: a full turn takes 72, a quarter 18. The minimum of one
    // keeps the divisor below above zero; at a fill of 0 that slice has no area.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 5.f)));
    auto rim = [&](float degrees) {
      const float a = (start + 90.f + degrees) * Mathf::Deg2Rad;  // bottom is -90 from +x
      Vector2 d{std::cos(a), std::sin(a)};
      // Stretches the unit direction until its longer component is 0.5, which puts it on the edge
      // of the square: 45 degrees goes from (0.707, 0.707) to the corner (0.5, 0.5).
      d /= std::max(std::abs(d.x), std::abs(d.y)) * 2;
      return Vector2(0.5f) + d;
    };
    const Vector2 c{0.5f, 0.5f};
    for (int i = 0; i < steps; ++i) {
      // A slice ends at the angle where the next one starts, so the fan has no gaps.
      const Vector2 a = rim(sweep * static_cast<float>(i) / steps), b = rim(sweep * static_cast<float>(i + 1) / steps);
      AddTriangle(item, texture, {At(item, c.x, c.y), At(item, a.x, a.y), At(item, b.x, b.y)},
                  {Uv(c.x, c.y), Uv(a.x, a.y), Uv(b.x, b.y)}, item.color);
    }
    return;
  }
  // Two cuts per axis make one cell, four make the nine cells of a sliced image.
  for (std::size_t j = 0; j + 1 < t.size(); ++j)
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      // Four cuts across occur just for sliced images, so fillCenter has no effect on the others.
      const bool centre = s.size() == 4 && i == 1 && j == 1;
      if (centre && !image.fillCenter) continue;
      AddQuad(item, texture,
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
  // A zero size stands for an unbounded side, so an overflowing text is not wrapped or limited
  // there.
  const TextCache::Entry& entry = text_.Get(text, overflowH ? 0 : w, overflowV ? 0 : h, ppu);
  // Box pixels (origin top-left, y down) to the quad's fractions. An unbounded box still aligns in the rectangle.
  const text::TextLayout& layout = entry.layout;
  // Aligns the finished block in the real rectangle: 300 wide in 200 with a fraction of 0.5 shifts
  // by -50, an equal overhang on both sides. Subtracting layout.left first brings the block's own
  // start to zero.
  const float offsetX = overflowH ? (w - layout.width) * AnchorFraction(text.alignment).x - layout.left : 0;
  // The fraction is turned over because layout y runs down.
  const float offsetY = overflowV ? (h - layout.height) * (1 - AnchorFraction(text.alignment).y) - layout.top : 0;
  for (const text::GlyphQuad& q : layout.quads) {
    if (!overflowV && q.y0 + offsetY > h + 0.5f) continue;  // a line below the box is cut
    const float s0 = (q.x0 + offsetX) / w, s1 = (q.x1 + offsetX) / w;
    // Flips y: in a box 40 high, a glyph from 10 to 20 spans the fractions 0.5 to 0.75.
    const float t0 = 1 - (q.y1 + offsetY) / h, t1 = 1 - (q.y0 + offsetY) / h;
    // Fetched per glyph since one text may span several pages; this also brings a changed page up
    // to date before it is drawn.
    const Place page = GlyphPage(static_cast<std::size_t>(q.page));
    // v0 goes with the glyph's upper edge, hence the upper corners.
    AddQuad(item, page, {At(item, s0, t0), At(item, s0, t1), At(item, s1, t1), At(item, s1, t0)},
            {Vector2(q.u0, q.v1), Vector2(q.u0, q.v0), Vector2(q.u1, q.v0), Vector2(q.u1, q.v1)}, item.color);
  }
}

void UiPass::AddCaret(const UiDrawItem& item, const Text& text) {
  const InputField* field = text.gameObject().GetComponentInParent<InputField>();
  // A field may have other texts below it; the caret belongs to the one that shows its content.
  if (!field || !field->isFocused() || field->textComponent.get() != &text) return;
  if (std::fmod(Time::unscaledTime, 1.06f) >= 0.53f) return;  // blinks about twice a second
  const float w = glm::length(item.corners[3] - item.corners[0]);
  const float h = glm::length(item.corners[1] - item.corners[0]);
  const RectTransform* rect = text.rectTransform();
  const float ppu = rect ? rect->pixelsPerUnit() : 1;
  const TextCache::Entry& entry = text_.Get(text, 0, h, ppu);
  const auto& glyphs = entry.arrangement.glyphs;
  const std::size_t caret = field->caretPosition();
  // The fallback when no glyph qualifies: the end of the text, or for an empty one the point where
  // its alignment would place it.
  float x = text.text.empty() ? w * AnchorFraction(text.alignment).x
                              : entry.arrangement.left + entry.arrangement.width;
  // The caret stands before the first drawn glyph that comes from its character or a later one; glyphs and
  // characters differ in count where letters join or spaces end a line.
  auto before = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& g) { return g.source >= caret; });
  if (before != glyphs.end()) x = entry.arrangement.left + before->x;
  const float size = static_cast<float>(text.fontSize) * ppu;
  // Half the caret's height as a fraction of the box, limited to the box: size 20 in a height of
  // 40 gives 12 / 40 = 0.3, so the caret runs from 0.2 to 0.8.
  const float middle = 0.5f, half = std::min(size * 0.6f, h / 2) / h;
  // At least two pixels wide before clamping, and kept inside the box even when the text runs past
  // it.
  const float s0 = std::clamp(x / w, 0.f, 1.f), s1 = std::clamp((x + std::max(2.f, ppu * 2)) / w, 0.f, 1.f);
  AddQuad(item, atlas_->White(),
          {At(item, s0, middle - half), At(item, s0, middle + half), At(item, s1, middle + half), At(item, s1, middle - half)},
          {Vector2(0), Vector2(0), Vector2(0), Vector2(0)}, item.color);
}

UiPass::Place UiPass::GlyphPage(std::size_t index) {
  text::GlyphAtlas& atlas = text_.atlas();
  // A page that does not exist yet has nothing to copy.
  if (index >= atlas.pageCount()) return atlas_->White();
  // A count lower than last time means glyphs were removed, so what was uploaded can no longer be
  // patched and the pages are marked to be copied whole.
  if (atlas.glyphCount() < glyphsSeen_)
    for (GlyphPlace& p : pages_) p.whole = true;
  glyphsSeen_ = atlas.glyphCount();
  if (pages_.size() <= index) pages_.resize(index + 1);
  GlyphPlace& page = pages_[index];
  const text::AtlasPage& source = atlas.page(index);
  // An unchanged version needs no upload, so repeated calls for glyphs of one page in a frame cost
  // little.
  if (page.place && page.version == source.version && !page.whole) return *page.place;
  // Reserved once and then kept, so later uploads go to the same region.
  if (!page.place) page.place = atlas_->ReserveCoverage(source.size);
  if (!page.place) return atlas_->White();
  if (page.whole) {
    page.whole = false;
    // The result is dropped on purpose: the full copy covers that area, and taking it here spares
    // the next call from sending it again.
    atlas.TakeDirtyRect(index);
    atlas_->UploadCoverage(*page.place, source.pixels.data(), source.size, 0, 0, source.size, source.size);
  } else {
    // Only the rows and columns that changed since the last upload.
    const text::PixelRect dirty = atlas.TakeDirtyRect(index);
    if (!dirty.empty())
      atlas_->UploadCoverage(*page.place, source.pixels.data(), source.size, dirty.x0, dirty.y0, dirty.x1, dirty.y1);
  }
  page.version = source.version;
  ++stats_->textureUploads;
  return *page.place;
}

// Draws what Draw has gathered; it sets the blend, depth and cull state itself, whatever the
// earlier passes left.
void UiPass::Flush(int width, int height, RenderStats& stats) {
  if (vertices_.empty() || !shader_.valid()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (vertices_.size() > capacity_) {
    // Capacity is counted in vertices and grows to twice the need, at least 1024: 3000 vertices
    // reserve 6000, so slow growth does not reallocate the buffer on each frame.
    capacity_ = std::max<std::size_t>(vertices_.size() * 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  shader_.Use();
  shader_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
  shader_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  // Widgets carry no depth of their own; their order in the list decides what is in front.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage is not lowered: 0.5 over an opaque
  // pixel gives 0.5 + 1 x 0.5 = 1, whereas the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  // Writes are turned back on because a depth clear has no effect without them.
  glDepthMask(GL_TRUE);
  // Counted as six vertices to a quad, so it is a measure of triangles: a full radial image of 72
  // triangles adds 36.
  stats.uiQuads += static_cast<int>(vertices_.size() / 6);
  SKY_GL_CHECK("ui pass");
}

}  // namespace sky::gl

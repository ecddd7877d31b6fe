/*
 * Turns the bytes of a font file into a Font that answers glyph, metric and bitmap questions
 * through stb_truetype. Load reads the file and passes its bytes to FromBytes, which has
 * LayoutProblem check them, lets stb parse them and then hands the finished face to the private
 * constructor. A null result means the reason was logged. GlyphIndex gives the glyph numbers that
 * the metric and drawing methods take, and ScaleForPixelSize gives the scale for Box and
 * Rasterize.
 */
#include "platform/text/Font.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/text/FontTables.h"

// stb is third-party C; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace sky::text {

struct Font::Face {
  std::vector<unsigned char> bytes;  // stb_truetype reads the file in place, so the bytes live as long as the face
  stbtt_fontinfo info{};
};

namespace {

// Atomic, so fonts created on several threads at once still get distinct ids; counting starts at
// 1.
std::uint32_t NextFontId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
  auto text = Files::ReadAllText(path, ReadCap::kFont);
  if (!text) return false;
  bytes.assign(text->begin(), text->end());
  return true;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!ReadFile(path, bytes)) {
    Debug::LogWarning("Font file not found: " + path);
    return nullptr;
  }
  return FromBytes(std::move(bytes), path);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
  if (std::optional<std::string> problem = LayoutProblem(bytes)) {
    Debug::LogError("Font file " + name + " is damaged: " + *problem + "; it is not used");
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  // stbtt_InitFont stores a raw pointer to the bytes in info, so the move and the resize must both
  // come before it: a later resize could reallocate and leave that pointer dangling.
  face->bytes = std::move(bytes);
  const std::size_t fontBytes = face->bytes.size();
  // The zeros go on after LayoutProblem has run, so the tables were checked against the file's
  // real length and not the padded one.
  face->bytes.resize(fontBytes + kFontReadPadding, 0);
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    Debug::LogError("Font file is not a TrueType font: " + name);
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<Font>(new Font(std::move(face), std::move(name)));
}

std::optional<std::string> Font::LayoutProblem(const std::vector<unsigned char>& bytes) {
  // stb_truetype trusts every offset it reads: the file's tables are checked against its length first.
  constexpr std::size_t kSmallestHeader = 12;
  if (bytes.size() < kSmallestHeader) return std::string("it is too short to be a font");
  // Index 0 takes the first font of a collection; a plain font file gives offset 0. The table
  // directory starts at this offset, so the check begins there.
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0) return std::string("it is not a TrueType font");
  return FontLayoutProblem(bytes, static_cast<std::size_t>(offset));
}

Font::Font(std::unique_ptr<Face> face, std::string name)
    : face_(std::move(face)), name_(std::move(name)), id_(NextFontId()) {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  vmetrics_ = {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(lineGap)};
}

// Defined here because destroying face_ needs the full Face, which the header only declares.
Font::~Font() = default;

// A damaged map may name a glyph the font does not have; it reads as missing, so no metric is looked up past the font.
int Font::GlyphIndex(char32_t codePoint) const {
  const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
  return glyph < face_->info.numGlyphs ? glyph : 0;
}

// Pixels divided by the units of the em: with 2048 units, size 32 gives 0.015625, so an advance of
// 1024 units becomes 16 pixels.
float Font::ScaleForPixelSize(float pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

float Font::Advance(int glyph) const {
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &leftBearing);
  return static_cast<float>(advance);
}

float Font::Kerning(int leftGlyph, int rightGlyph) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, leftGlyph, rightGlyph));
}

// The edges are rounded outward to whole pixels; a glyph without an outline, such as a space,
// gives an empty box.
GlyphBox Font::Box(int glyph, float scale) const {
  GlyphBox box;
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

// `out` is the top left pixel of the glyph's Box. Width and height should come from Box at the
// same scale, since a smaller area cuts the glyph off.
void Font::Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
  stbtt_MakeGlyphBitmap(&face_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace sky::text

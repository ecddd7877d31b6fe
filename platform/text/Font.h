#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky::text {

// Ascent (up, positive), descent (down, negative) and gap between lines, in font units.
struct FontVMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
};

// A glyph's ink box at a given scale, in pixels relative to the pen on the baseline, y down.
struct GlyphBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// One TrueType face read from a file; a thin wrapper over stb_truetype that keeps its headers out of ours.
// Sizes are em sizes: a pixel size of 32 maps the font's em square to 32 pixels, so faces of a fallback chain
// draw at matching sizes whatever their ascent and descent.
class Font {
 public:
  // Reads and checks the file; on failure logs one error naming the path and returns null.
  static std::unique_ptr<Font> Load(const std::string& path);
  // Takes font file bytes; on failure logs one error naming `name` and returns null.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name);
  // What keeps the bytes from being used as a font (cut short, a table past the end, ...), nothing for a sound font.
  static std::optional<std::string> LayoutProblem(const std::vector<unsigned char>& bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  // Unique for the life of the process; the atlas keys its glyphs by it.
  std::uint32_t id() const { return id_; }

  // 0 (.notdef) when the face has no glyph for the code point.
  int GlyphIndex(char32_t codePoint) const;
  float ScaleForPixelSize(float pixelSize) const;
  FontVMetrics vmetrics() const { return vmetrics_; }
  float Advance(int glyph) const;                // font units
  float Kerning(int leftGlyph, int rightGlyph) const;  // font units, from the kern or GPOS table
  GlyphBox Box(int glyph, float scale) const;
  // Writes the glyph's coverage (0..255) into a width×height area of a bitmap with the given row stride.
  void Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const;

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, std::string name);

  std::unique_ptr<Face> face_;
  std::string name_;
  std::uint32_t id_;
  FontVMetrics vmetrics_;
};

}  // namespace sky::text

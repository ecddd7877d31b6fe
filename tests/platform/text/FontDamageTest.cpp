/*
 * Damages copies of a real font in memory and checks that loading each one fails with a single log
 * entry containing the font's name. ReadFont supplies the bytes, RecordOf and PutU32 locate and
 * overwrite table directory fields, and every case starts from a fresh copy. The intact font is
 * loaded last and its glyphs are drawn without a log entry, which shows that the layout check does
 * not reject good data. The log sink is shared, so it is cleared before each load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/Font.h"

namespace sky::text {
namespace {

constexpr const char* kSoundFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using Bytes = std::vector<unsigned char>;

// A file that can't be opened gives an empty vector, which the size assertion in the test catches.
Bytes ReadFont() {
  std::ifstream in(kSoundFontFile, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Font files are big-endian: the high byte comes first here and in PutU32, where 0x7ffff000 is
// stored as 7f ff f0 00.
std::uint32_t U16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// The table directory record of `tag` (the font is a single face: its directory starts at 0).
std::size_t RecordOf(const Bytes& font, const char* tag) {
  // The table count is at byte 4, the header takes 12 bytes and each record 16. Within a record
  // the offset field is at +8 and the length at +12.
  for (std::size_t i = 0, count = U16(font, 4); i < count; ++i)
    if (std::equal(tag, tag + 4, font.begin() + 12 + 16 * i)) return 12 + 16 * i;
  // The failure is recorded but doesn't stop the test, so the first record's position is returned
  // to keep the caller's write inside the directory.
  ADD_FAILURE() << "no table " << tag;
  return 12;
}

// Draws every printable ASCII glyph: what stb_truetype reads of a font, it reads here.
void UseEveryLatinGlyph(const Font& font) {
  std::vector<unsigned char> pixels(128 * 128);
  for (char32_t c = 0x20; c < 0x7f; ++c) {
    const int glyph = font.GlyphIndex(c);
    const float scale = font.ScaleForPixelSize(48);
    font.Advance(glyph);
    font.Kerning(glyph, font.GlyphIndex(U'V'));
    const GlyphBox box = font.Box(glyph, scale);
    // The buffer is 128 by 128 with a row stride of 128, so a larger box would be written outside
    // it; empty boxes, such as a space's, have nothing to draw.
    if (box.width() > 0 && box.height() > 0 && box.width() <= 128 && box.height() <= 128)
      font.Rasterize(glyph, scale, pixels.data(), box.width(), box.height(), 128);
  }
}

// A font cut short or with a table pointing outside the file is refused with one error naming it; before, the reader
// trusted the offsets and read far past the bytes.
TEST(FontDamage, AFontCutShortOrWithTablesPastItsEndIsRefusedWithOneErrorNamingIt) {
  const Bytes sound = ReadFont();
  // The cuts below rely on this size: erasing the last 64 bytes needs at least that many.
  ASSERT_GT(sound.size(), 100000u);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // The cuts hit different stages of reading. Keeping 40 bytes leaves the header and first record,
  // which end at 28, but splits the second, which ends at 44. The cmap case uses an offset equal
  // to the file size, the first position past the end.
  const Case cases[] = {
      {"cut after its table directory", [](Bytes& b) { b.resize(12 + 16 * U16(b, 4)); }},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"its last bytes missing", [](Bytes& b) { b.erase(b.end() - 64, b.end()); }},
      {"cut inside its table directory", [](Bytes& b) { b.resize(40); }},
      {"glyf far past the end", [](Bytes& b) { PutU32(b, RecordOf(b, "glyf") + 8, 0x7ffff000); }},
      {"loca longer than the file", [](Bytes& b) { PutU32(b, RecordOf(b, "loca") + 12, 0x40000000); }},
      {"cmap past the end", [](Bytes& b) { PutU32(b, RecordOf(b, "cmap") + 8, static_cast<std::uint32_t>(b.size())); }},
      {"hmtx too short for its glyphs", [](Bytes& b) { PutU32(b, RecordOf(b, "hmtx") + 12, 8); }},
      {"a cmap encoding past its table", [](Bytes& b) {
         const std::size_t cmap = (b[RecordOf(b, "cmap") + 8] << 24) | (b[RecordOf(b, "cmap") + 9] << 16) |
                                  (b[RecordOf(b, "cmap") + 10] << 8) | b[RecordOf(b, "cmap") + 11];
         // The first encoding record starts 4 bytes into cmap and holds its subtable offset 4
         // bytes further on, hence +8. The directory itself stays valid here.
         PutU32(b, cmap + 8, 0x10000000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = sound;
    c.damage(damaged);
    Debug::sink().Clear();
    EXPECT_TRUE(Font::LayoutProblem(damaged));
    const std::unique_ptr<Font> font = Font::FromBytes(damaged, "Damaged.ttf");
    EXPECT_EQ(font, nullptr);
    // EXPECT_EQ lets the test go on, so a font accepted by mistake is also read through.
    if (font) UseEveryLatinGlyph(*font);
    // One entry is the total for LayoutProblem and FromBytes together; asserting it also protects
    // the index below.
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_NE(Debug::sink().entries()[0].text.find("Damaged.ttf"), std::string::npos);
  }
  Debug::sink().Clear();
  const std::unique_ptr<Font> font = Font::FromBytes(sound, "DejaVuSans.ttf");
  ASSERT_NE(font, nullptr) << "a sound font is used";
  UseEveryLatinGlyph(*font);
  EXPECT_TRUE(Debug::sink().entries().empty());
}

}  // namespace
}  // namespace sky::text

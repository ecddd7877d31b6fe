/*
 * Checks that the tables of a font file, and the offsets inside them that lead to glyphs, metrics
 * and characters, stay within bounds. FontLayoutProblem first collects the table directory, then
 * takes the glyph and metric counts from maxp and hhea, because the sizes required of hmtx and
 * loca follow from them. The first problem found ends the check and is returned as text for a
 * message; no value means that these checks passed.
 */
#include "platform/text/FontTables.h"

#include <cstdint>
#include <map>

namespace sky::text {
namespace {

// The offset counts from the start of the file, even for a font inside a collection.
struct TableSpan {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// Big-endian reads that say "no" instead of reading past the end.
class FontBytes {
 public:
  explicit FontBytes(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  // Compares by subtraction, since at + count could wrap round. With 100 bytes, 20 bytes at 90
  // fail because 20 > 100 - 90; an `at` past the end fails first, before the subtraction could
  // underflow.
  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
  // Reads outside the file give 0, here and in U16 and U32, so a caller that must tell a real 0
  // from a missing value has to ask Has first.
  unsigned char Byte(std::uint64_t at) const { return Has(at, 1) ? bytes_[at] : 0; }
  std::uint32_t U16(std::uint64_t at) const { return Has(at, 2) ? (bytes_[at] << 8) | bytes_[at + 1] : 0; }
  std::uint32_t U32(std::uint64_t at) const { return Has(at, 4) ? (U16(at) << 16) | U16(at + 2) : 0; }
  std::uint64_t size() const { return bytes_.size(); }

 private:
  // A reference, not a copy: the vector must outlive this reader.
  const std::vector<unsigned char>& bytes_;
};

using Tables = std::map<std::string, TableSpan>;

std::optional<std::string> ReadDirectory(const FontBytes& font, std::size_t start, Tables& tables) {
  if (!font.Has(start, 12)) return "the file ends inside its table directory";
  const std::uint32_t count = font.U16(start + 4);
  // The 12-byte header is followed by one 16-byte record per table, with the tag at 0, the offset
  // at 8 and the length at 12. Ten tables need 12 + 160 = 172 bytes.
  if (!font.Has(start + 12, std::uint64_t{16} * count)) return "the file ends inside its table directory";
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t record = start + 12 + std::uint64_t{16} * i;
    std::string tag;
    for (int c = 0; c < 4; ++c) tag += static_cast<char>(font.Byte(record + c));
    const TableSpan span{font.U32(record + 8), font.U32(record + 12)};
    if (!font.Has(span.offset, span.length))
      return "its table \"" + tag + "\" (" + std::to_string(span.length) + " bytes at " + std::to_string(span.offset) +
             ") lies past the end of the file (" + std::to_string(font.size()) + " bytes)";
    // emplace keeps the first record when a tag is repeated.
    tables.emplace(tag, span);
  }
  return std::nullopt;
}

// Fills `span` only on success. `least` is the number of bytes the caller is about to rely on, so
// the fixed fields it reads afterwards lie inside the table.
std::optional<std::string> NeedTable(const Tables& tables, const char* tag, std::uint64_t least, TableSpan& span) {
  const auto it = tables.find(tag);
  if (it == tables.end()) return std::string("it has no \"") + tag + "\" table";
  if (it->second.length < least)
    return std::string("its \"") + tag + "\" table is " + std::to_string(it->second.length) + " bytes, too short";
  span = it->second;
  return std::nullopt;
}

// Every glyph's place in glyf, as loca gives it, inside glyf.
std::optional<std::string> CheckOutlines(const FontBytes& font, const Tables& tables, std::uint32_t glyphs,
                                         bool longOffsets) {
  TableSpan loca, glyf;
  const std::uint64_t entry = longOffsets ? 4 : 2;
  // loca has one entry more than there are glyphs, the last marking where the last glyph ends;
  // this is also why the loop runs up to and including `glyphs`.
  if (auto problem = NeedTable(tables, "loca", entry * (glyphs + std::uint64_t{1}), loca)) return problem;
  if (auto problem = NeedTable(tables, "glyf", 0, glyf)) return problem;
  for (std::uint64_t g = 0; g <= glyphs; ++g) {
    const std::uint64_t at = loca.offset + g * entry;
    // Short entries store half the offset: 100 means byte 200 of glyf.
    const std::uint64_t place = longOffsets ? font.U32(at) : std::uint64_t{font.U16(at)} * 2;
    // A place equal to the length is allowed, as it is where the last glyph ends or an empty one
    // sits.
    if (place > glyf.length) return "glyph " + std::to_string(g) + " lies past the end of its \"glyf\" table";
  }
  return std::nullopt;
}

// Each encoding's subtable inside cmap; a long list of groups (the one count of 32 bits) inside it too.
std::optional<std::string> CheckCharacterMap(const FontBytes& font, const Tables& tables) {
  TableSpan cmap;
  if (auto problem = NeedTable(tables, "cmap", 4, cmap)) return problem;
  const std::uint32_t encodings = font.U16(cmap.offset + 2);
  if (cmap.length < 4 + std::uint64_t{8} * encodings) return std::string("its \"cmap\" table ends inside its encodings");
  for (std::uint32_t i = 0; i < encodings; ++i) {
    // An encoding record takes 8 bytes after the 4-byte cmap header, with its subtable's offset in
    // the last four. That offset counts from the start of cmap, not of the file.
    const std::uint64_t subtable = font.U32(cmap.offset + 4 + 8 * std::uint64_t{i} + 4);
    if (subtable + 8 > cmap.length) return "encoding " + std::to_string(i) + " of its \"cmap\" table lies past the table";
    const std::uint32_t format = font.U16(cmap.offset + subtable);
    // Formats 12 and 13 have a 16-byte header, with the group count at byte 12, and then 12 bytes
    // per group. A subtable at 20 with 100 groups has to end by 20 + 16 + 1200 = 1236.
    if (format != 12 && format != 13) continue;
    const std::uint64_t groups = font.U32(cmap.offset + subtable + 12);
    if (subtable + 16 + 12 * groups > cmap.length)
      return "encoding " + std::to_string(i) + " of its \"cmap\" table runs past the table";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FontLayoutProblem(const std::vector<unsigned char>& bytes, std::size_t fontStart) {
  const FontBytes font(bytes);
  Tables tables;
  if (auto problem = ReadDirectory(font, fontStart, tables)) return problem;
  TableSpan head, hhea, maxp, hmtx;
  if (auto problem = NeedTable(tables, "head", 54, head)) return problem;
  if (auto problem = NeedTable(tables, "hhea", 36, hhea)) return problem;
  if (auto problem = NeedTable(tables, "maxp", 6, maxp)) return problem;
  const std::uint32_t glyphs = font.U16(maxp.offset + 4);
  const std::uint32_t longMetrics = font.U16(hhea.offset + 34);
  // Glyphs beyond the long metrics reuse the last one's advance, so there must be at least one.
  if (longMetrics == 0) return std::string("its \"hhea\" table gives no glyph metrics");
  // A long metric takes 4 bytes, and a glyph after those just 2 for its bearing: 100 glyphs with 3
  // long metrics need 12 + 194 = 206 bytes. The comparison keeps the unsigned subtraction from
  // wrapping when there are more metrics than glyphs.
  const std::uint64_t metricsBytes = 4 * std::uint64_t{longMetrics} + (glyphs > longMetrics ? 2 * (glyphs - longMetrics) : 0);
  if (auto problem = NeedTable(tables, "hmtx", metricsBytes, hmtx)) return problem;
  if (auto problem = CheckCharacterMap(font, tables)) return problem;
  // CFF outlines have no loca or glyf to check; when both kinds are present, glyf is the one
  // checked.
  if (!tables.contains("glyf") && tables.contains("CFF ")) return std::nullopt;  // outlines of the other kind
  // The field at byte 50 of head tells the width of loca's entries: 0 for 2 bytes, otherwise 4.
  return CheckOutlines(font, tables, glyphs, font.U16(head.offset + 50) != 0);
}

}  // namespace sky::text

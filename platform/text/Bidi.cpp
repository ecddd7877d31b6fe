#include "platform/text/Bidi.h"

#include <algorithm>
#include <array>

#include "platform/text/CharClass.h"

namespace sky::text {
namespace {

// The bidirectional character types of the Unicode algorithm that plain text without explicit embeddings meets.
enum class BidiType { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, S, WS, ON };

struct TypedRange {
  char32_t first, last;
  BidiType type;
};

// Characters whose type is not told by the game's character classes (letters L, Arabic and Hebrew R or AL, marks
// NSM, controls BN, spaces WS, other punctuation and symbols ON).
constexpr TypedRange kTypedRanges[] = {
    {U'0', U'9', BidiType::EN},       {0x06F0, 0x06F9, BidiType::EN},   {0x00B2, 0x00B3, BidiType::EN},
    {0x00B9, 0x00B9, BidiType::EN},   {0x2070, 0x2070, BidiType::EN},   {0x2074, 0x2079, BidiType::EN},
    {0x2080, 0x2089, BidiType::EN},   {0xFF10, 0xFF19, BidiType::EN},   {0x0660, 0x0669, BidiType::AN},
    {0x066B, 0x066C, BidiType::AN},   {0x0600, 0x0605, BidiType::AN},   {U'+', U'+', BidiType::ES},
    {U'-', U'-', BidiType::ES},       {0x2212, 0x2212, BidiType::ES},   {0xFE62, 0xFE63, BidiType::ES},
    {0xFF0B, 0xFF0B, BidiType::ES},   {0xFF0D, 0xFF0D, BidiType::ES},   {U'#', U'%', BidiType::ET},
    {0x00A2, 0x00A5, BidiType::ET},   {0x00B0, 0x00B1, BidiType::ET},   {0x0609, 0x060A, BidiType::ET},
    {0x066A, 0x066A, BidiType::ET},   {0x2030, 0x2034, BidiType::ET},   {0x20A0, 0x20CF, BidiType::ET},
    {0xFE5F, 0xFE5F, BidiType::ET},   {0xFE69, 0xFE6A, BidiType::ET},   {0xFF03, 0xFF05, BidiType::ET},
    {0xFFE0, 0xFFE1, BidiType::ET},   {0xFFE5, 0xFFE6, BidiType::ET},   {U',', U',', BidiType::CS},
    {U'.', U'/', BidiType::CS},       {U':', U':', BidiType::CS},       {0x00A0, 0x00A0, BidiType::CS},
    {0x060C, 0x060C, BidiType::CS},   {0x202F, 0x202F, BidiType::CS},   {0x2044, 0x2044, BidiType::CS},
    {0xFE50, 0xFE50, BidiType::CS},   {0xFE52, 0xFE52, BidiType::CS},   {0xFE55, 0xFE55, BidiType::CS},
    {0xFF0C, 0xFF0C, BidiType::CS},   {0xFF0E, 0xFF0F, BidiType::CS},   {0xFF1A, 0xFF1A, BidiType::CS},
    {U'\t', U'\t', BidiType::S},      {0x000B, 0x000B, BidiType::S},    {0x001F, 0x001F, BidiType::S},
    {0x200E, 0x200E, BidiType::L},    {0x200F, 0x200F, BidiType::R},    {0x061C, 0x061C, BidiType::AL},
};

bool IsArabicLetter(char32_t c) {
  return (c >= 0x0600 && c <= 0x07BF) || (c >= 0x0860 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFC);
}

BidiType Classify(char32_t c) {
  for (const TypedRange& r : kTypedRanges)
    if (c >= r.first && c <= r.last) return r.type;
  if (IsCombiningMark(c)) return BidiType::NSM;
  if (IsRightToLeft(c)) return IsArabicLetter(c) ? BidiType::AL : BidiType::R;
  if (IsInvisible(c)) return BidiType::BN;
  if (IsSpace(c)) return BidiType::WS;
  if (IsNeutral(c)) return BidiType::ON;
  return BidiType::L;
}

bool IsStrong(BidiType t) { return t == BidiType::L || t == BidiType::R || t == BidiType::AL; }
bool IsNeutralOrSpace(BidiType t) { return t == BidiType::S || t == BidiType::WS || t == BidiType::ON; }
BidiType Embedding(TextDirection d) { return d == TextDirection::RightToLeft ? BidiType::R : BidiType::L; }

// The paragraph's characters with their types, boundary-neutral controls left out (they take a level afterwards).
struct TypedText {
  std::vector<std::size_t> at;  // index in the paragraph
  std::vector<BidiType> types;
};

// W1 to W7: marks, numbers and their separators and terminators.
void ResolveWeakTypes(std::vector<BidiType>& t, TextDirection direction) {
  const std::size_t n = t.size();
  const BidiType sos = Embedding(direction);
  for (std::size_t i = 0; i < n; ++i)  // W1: a mark takes the type of what it is on
    if (t[i] == BidiType::NSM) t[i] = i == 0 ? sos : t[i - 1];
  BidiType lastStrong = sos;
  for (BidiType& type : t) {  // W2: a European number after Arabic letters is an Arabic number
    if (IsStrong(type)) lastStrong = type;
    else if (type == BidiType::EN && lastStrong == BidiType::AL) type = BidiType::AN;
  }
  for (BidiType& type : t)  // W3
    if (type == BidiType::AL) type = BidiType::R;
  for (std::size_t i = 1; i + 1 < n; ++i) {  // W4: one separator between two numbers of a kind joins them
    const BidiType before = t[i - 1], after = t[i + 1];
    if (t[i] == BidiType::ES && before == BidiType::EN && after == BidiType::EN) t[i] = BidiType::EN;
    else if (t[i] == BidiType::CS && before == after && (before == BidiType::EN || before == BidiType::AN)) t[i] = before;
  }
  for (std::size_t i = 0; i < n;) {  // W5: terminators next to a European number belong to it
    if (t[i] != BidiType::ET) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && t[end] == BidiType::ET) ++end;
    const bool touchesNumber = (i > 0 && t[i - 1] == BidiType::EN) || (end < n && t[end] == BidiType::EN);
    if (touchesNumber) std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end), BidiType::EN);
    i = end;
  }
  for (BidiType& type : t)  // W6
    if (type == BidiType::ES || type == BidiType::ET || type == BidiType::CS) type = BidiType::ON;
  lastStrong = sos;
  for (BidiType& type : t) {  // W7: a European number after Latin text is part of it
    if (type == BidiType::L || type == BidiType::R) lastStrong = type;
    else if (type == BidiType::EN && lastStrong == BidiType::L) type = BidiType::L;
  }
}

// N1 and N2: a run of neutrals takes the direction on both its sides when they agree (numbers count as right to
// left), else the paragraph's.
void ResolveNeutralTypes(std::vector<BidiType>& t, TextDirection direction) {
  const std::size_t n = t.size();
  const BidiType embedding = Embedding(direction);
  const auto side = [&](BidiType type) {
    return type == BidiType::EN || type == BidiType::AN ? BidiType::R : type;
  };
  for (std::size_t i = 0; i < n;) {
    if (!IsNeutralOrSpace(t[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && IsNeutralOrSpace(t[end])) ++end;
    const BidiType before = i == 0 ? embedding : side(t[i - 1]);
    const BidiType after = end == n ? embedding : side(t[end]);
    const BidiType resolved = before == after ? before : embedding;
    std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end), resolved);
    i = end;
  }
}

// I1 and I2.
std::uint8_t LevelOf(BidiType type, std::uint8_t base) {
  if (base % 2 == 0) return type == BidiType::R ? base + 1 : type == BidiType::AN || type == BidiType::EN ? base + 2 : base;
  return type == BidiType::L || type == BidiType::EN || type == BidiType::AN ? base + 1 : base;
}

struct Cluster {
  std::size_t begin, end;  // a letter and the marks after it
  std::uint8_t level;
};

std::vector<Cluster> Clusters(std::u32string_view text, const std::vector<std::uint8_t>& levels, std::size_t begin,
                              std::size_t end) {
  std::vector<Cluster> clusters;
  for (std::size_t i = begin; i < end; ++i) {
    // A mark that opens the line has no cluster to join and forms its own.
    if (IsCombiningMark(text[i]) && !clusters.empty()) clusters.back().end = i + 1;
    else clusters.push_back({i, i + 1, levels[i]});
  }
  return clusters;
}

void ReverseRunsFrom(std::vector<Cluster>& clusters, std::uint8_t level) {
  for (std::size_t i = 0; i < clusters.size();) {
    if (clusters[i].level < level) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < clusters.size() && clusters[end].level >= level) ++end;
    std::reverse(clusters.begin() + static_cast<std::ptrdiff_t>(i), clusters.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
}

// L1: tabs, and the spaces before a tab or at the line's end, stand at the paragraph's level.
void ResetSpacesToParagraphLevel(std::u32string_view text, std::vector<Cluster>& clusters, std::uint8_t base) {
  bool trailing = true;
  for (auto it = clusters.rbegin(); it != clusters.rend(); ++it) {
    const BidiType type = Classify(text[it->begin]);
    if (type == BidiType::S) {
      it->level = base;
      trailing = true;
    } else if (trailing && (type == BidiType::WS || type == BidiType::BN)) {
      it->level = base;
    } else {
      trailing = false;
    }
  }
}

}  // namespace

TextDirection DetectDirection(std::u32string_view paragraph) {
  for (char32_t c : paragraph) {
    const BidiType type = Classify(c);
    if (type == BidiType::R || type == BidiType::AL) return TextDirection::RightToLeft;
    if (type == BidiType::L) return TextDirection::LeftToRight;
  }
  return TextDirection::LeftToRight;
}

std::vector<std::uint8_t> ResolveBidiLevels(std::u32string_view paragraph, TextDirection direction) {
  const std::uint8_t base = direction == TextDirection::RightToLeft ? 1 : 0;
  TypedText typed;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    const BidiType type = Classify(paragraph[i]);
    if (type == BidiType::BN) continue;  // X9: controls take no part in the rules
    typed.at.push_back(i);
    typed.types.push_back(type);
  }
  ResolveWeakTypes(typed.types, direction);
  ResolveNeutralTypes(typed.types, direction);

  std::vector<std::uint8_t> levels(paragraph.size(), base);
  for (std::size_t k = 0; k < typed.at.size(); ++k) levels[typed.at[k]] = LevelOf(typed.types[k], base);
  for (std::size_t i = 1; i < paragraph.size(); ++i)  // a control sits with the character before it
    if (Classify(paragraph[i]) == BidiType::BN) levels[i] = levels[i - 1];
  return levels;
}

std::vector<std::size_t> VisualOrder(std::u32string_view paragraph, const std::vector<std::uint8_t>& levels,
                                     std::size_t begin, std::size_t end, TextDirection direction) {
  const std::uint8_t base = direction == TextDirection::RightToLeft ? 1 : 0;
  std::vector<Cluster> clusters = Clusters(paragraph, levels, begin, end);
  ResetSpacesToParagraphLevel(paragraph, clusters, base);
  std::uint8_t highest = 0;
  for (const auto& c : clusters) highest = std::max(highest, c.level);
  for (std::uint8_t level = highest; level >= 1; --level) ReverseRunsFrom(clusters, level);

  std::vector<std::size_t> order;
  order.reserve(end - begin);
  for (const auto& c : clusters)
    for (std::size_t i = c.begin; i < c.end; ++i) order.push_back(i);
  return order;
}

}  // namespace sky::text

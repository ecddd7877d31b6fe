/*
 * Works out which way each character of a paragraph runs and in what order a line's characters
 * appear on screen. ResolveBidiLevels classifies the characters, narrows the types in passes until
 * only L, R and Number are left, and turns those into levels. VisualOrder takes the levels for one
 * line and reverses runs from the highest level down. Both need the same direction, since it sets
 * the base level.
 */
#include "platform/text/Bidi.h"

#include <algorithm>

#include "platform/text/CharClass.h"

namespace sky::text {
namespace {

enum class BidiType { L, R, Number, Neutral, Mark };

// The first match wins, so a character that is both a mark and right-to-left counts as a Mark.
BidiType Classify(char32_t c) {
  if (IsCombiningMark(c)) return BidiType::Mark;
  if (IsRightToLeft(c)) return BidiType::R;
  if (IsDigit(c)) return BidiType::Number;
  if (IsNeutral(c) || IsSpace(c) || IsInvisible(c)) return BidiType::Neutral;
  return BidiType::L;
}

// Separators that keep a number whole when they stand alone between two digits: "3.14", "1,000", "12:30".
bool IsNumberSeparator(char32_t c) {
  return c == U'.' || c == U',' || c == U':' || c == U'/' || c == U'+' || c == U'-' || c == 0x060C || c == 0x066B ||
         c == 0x066C;
}

// Signs that go with the number they touch: "50%", "$5", "#3".
bool IsNumberSign(char32_t c) {
  return c == U'%' || c == U'$' || c == U'#' || c == 0x00A2 || c == 0x00A3 || c == 0x00A5 || c == 0x00B0 ||
         c == 0x00B1 || c == 0x066A || c == 0x2030 || c == 0x20AC;
}

BidiType Strong(TextDirection direction) { return direction == TextDirection::RightToLeft ? BidiType::R : BidiType::L; }

// Going forward lets several marks in a row all take the type of the character before them; a mark
// that opens the paragraph takes the paragraph's direction.
void ResolveMarks(std::vector<BidiType>& types, TextDirection direction) {
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] == BidiType::Mark) types[i] = i == 0 ? Strong(direction) : types[i - 1];
}

void ResolveNumberPunctuation(std::u32string_view text, std::vector<BidiType>& types) {
  const std::size_t n = types.size();
  // In "1,000" the comma joins the number; in "1, 2" the space after it prevents that.
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (types[i] == BidiType::Neutral && IsNumberSeparator(text[i]) && types[i - 1] == BidiType::Number &&
        types[i + 1] == BidiType::Number)
      types[i] = BidiType::Number;
  for (std::size_t i = 0; i < n; ++i) {
    if (types[i] != BidiType::Number) continue;
    for (std::size_t k = i; k-- > 0 && types[k] == BidiType::Neutral && IsNumberSign(text[k]);) types[k] = BidiType::Number;
    for (std::size_t k = i + 1; k < n && types[k] == BidiType::Neutral && IsNumberSign(text[k]); ++k) types[k] = BidiType::Number;
  }
}

// Numbers after Latin text (or at the start of a left-to-right paragraph) are simply part of the Latin run.
void ResolveNumbersAfterLatin(std::vector<BidiType>& types, TextDirection direction) {
  // This must run before the neutrals are resolved: in a right-to-left paragraph the 12 in "abc
  // 12" becomes L, so the space then lies between two L and all of it forms one run.
  BidiType lastStrong = Strong(direction);
  for (auto& type : types) {
    if (type == BidiType::L || type == BidiType::R) lastStrong = type;
    else if (type == BidiType::Number && lastStrong == BidiType::L) type = BidiType::L;
  }
}

// A Number left by the Latin pass follows right-to-left text or opens a right-to-left paragraph,
// so its neighbours see it as R.
BidiType AsStrong(BidiType type) { return type == BidiType::Number ? BidiType::R : type; }

void ResolveNeutrals(std::vector<BidiType>& types, TextDirection direction) {
  const std::size_t n = types.size();
  for (std::size_t i = 0; i < n;) {
    if (types[i] != BidiType::Neutral) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && types[end] == BidiType::Neutral) ++end;
    const BidiType before = i == 0 ? Strong(direction) : AsStrong(types[i - 1]);
    const BidiType after = end == n ? Strong(direction) : AsStrong(types[end]);
    // Between Latin and Arabic text the two sides differ, so the neutrals fall back to the
    // paragraph's direction.
    const BidiType resolved = before == after ? before : Strong(direction);
    std::fill(types.begin() + static_cast<std::ptrdiff_t>(i), types.begin() + static_cast<std::ptrdiff_t>(end), resolved);
    i = end;
  }
}

// L, R and Number give 0, 1 and 2 with base 0, and 2, 1 and 2 with base 1. A number sits one above
// R, so it is reversed twice inside a right-to-left run and still reads left to right.
std::uint8_t LevelOf(BidiType type, std::uint8_t base) {
  const bool odd = base % 2 == 1;
  switch (type) {
    case BidiType::R: return odd ? base : base + 1;
    case BidiType::Number: return odd ? base + 1 : base + 2;
    default: return odd ? base + 1 : base;
  }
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

}  // namespace

TextDirection DetectDirection(std::u32string_view paragraph) {
  // Digits, neutrals and marks are passed over, so "12" followed by Hebrew letters is right to
  // left.
  for (char32_t c : paragraph) {
    const BidiType type = Classify(c);
    if (type == BidiType::R) return TextDirection::RightToLeft;
    if (type == BidiType::L) return TextDirection::LeftToRight;
  }
  return TextDirection::LeftToRight;
}

std::vector<std::uint8_t> ResolveBidiLevels(std::u32string_view paragraph, TextDirection direction) {
  std::vector<BidiType> types;
  types.reserve(paragraph.size());
  for (char32_t c : paragraph) types.push_back(Classify(c));
  ResolveMarks(types, direction);
  ResolveNumberPunctuation(paragraph, types);
  ResolveNumbersAfterLatin(types, direction);
  ResolveNeutrals(types, direction);

  const std::uint8_t base = direction == TextDirection::RightToLeft ? 1 : 0;
  std::vector<std::uint8_t> levels;
  levels.reserve(types.size());
  for (BidiType type : types) levels.push_back(LevelOf(type, base));
  return levels;
}

std::vector<std::size_t> VisualOrder(std::u32string_view paragraph, const std::vector<std::uint8_t>& levels,
                                     std::size_t begin, std::size_t end, TextDirection direction) {
  const std::uint8_t base = direction == TextDirection::RightToLeft ? 1 : 0;
  std::vector<Cluster> clusters = Clusters(paragraph, levels, begin, end);
  // Back at the base level, trailing spaces stay at the right in a left-to-right paragraph and
  // move to the far left in a right-to-left one.
  for (auto it = clusters.rbegin(); it != clusters.rend(); ++it) {
    const char32_t c = paragraph[it->begin];
    if (!IsSpace(c) && !IsInvisible(c)) break;
    it->level = base;
  }
  std::uint8_t highest = 0;
  for (const auto& c : clusters) highest = std::max(highest, c.level);
  // With levels 1 1 2 2, the indices 0 1 2 3 become 0 1 3 2 at level 2 and 2 3 1 0 at level 1,
  // which puts the number, still in reading order, left of the letters before it. When the highest
  // level is 0 nothing moves.
  for (std::uint8_t level = highest; level >= 1; --level) ReverseRunsFrom(clusters, level);

  std::vector<std::size_t> order;
  order.reserve(end - begin);
  for (const auto& c : clusters)
    for (std::size_t i = c.begin; i < c.end; ++i) order.push_back(i);
  return order;
}

}  // namespace sky::text

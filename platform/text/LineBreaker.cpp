/*
 * Wraps a paragraph greedily in one forward scan, remembering the latest permitted break and
 * returning to it when a character overflows the width.
 */
#include "platform/text/LineBreaker.h"

#include "platform/text/CharClass.h"

namespace sky::text {
namespace {

// Needs i of at least 1. The first matching rule wins, so the bans on closing and opening
// punctuation come before the general permission around ideographs.
bool CanBreakBefore(std::u32string_view text, std::size_t i) {
  const char32_t c = text[i];
  const char32_t previous = text[i - 1];
  if (IsCombiningMark(c) || IsBreakingSpace(c)) return false;
  if (IsBreakingSpace(previous)) return true;
  if (IsNoLineStart(c) || IsNoLineEnd(previous)) return false;
  if (IsKatakana(previous) && IsKatakana(c)) return false;
  if (IsIdeographic(previous) || IsIdeographic(c)) return true;
  return previous == U'-' && !IsDigit(c);
}

}  // namespace

std::vector<LineRange> BreakLines(std::u32string_view text, const std::vector<float>& advances, float maxWidth) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<LineRange> lines;
  std::size_t start = 0;
  std::size_t lastBreak = kNone;
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i > start && CanBreakBefore(text, i)) lastBreak = i;
    const bool overflows = i > start && !IsBreakingSpace(text[i]) && !IsCombiningMark(text[i]) &&
                           width + advances[i] > maxWidth + 0.01f;  // tolerance for sums of float advances
    if (overflows && lastBreak != kNone) {
      const std::size_t at = lastBreak;
      lines.push_back({start, at});
      // The characters after the break were measured on the old line, so the scan goes back and
      // adds them up again. The break lies past start, so every line takes at least one character.
      start = i = at;
      lastBreak = kNone;
      width = 0;
      continue;
    }
    width += advances[i];
    ++i;
  }
  lines.push_back({start, text.size()});
  return lines;
}

}  // namespace sky::text

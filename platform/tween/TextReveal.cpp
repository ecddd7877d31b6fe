/*
 * Splits a text once, in the constructor, into byte ranges that are each a tag or one character;
 * Prefix then builds partial texts by copying ranges in their order.
 */
#include "platform/tween/TextReveal.h"

#include <utility>

#include "platform/text/Utf8.h"

namespace sky {

TextReveal::TextReveal(std::string text, bool richText) : text_(std::move(text)) {
  std::size_t i = 0;
  while (i < text_.size()) {
    std::size_t tagEnd = richText && text_[i] == '<' ? TagEnd(i) : std::string::npos;
    if (tagEnd != std::string::npos) {
      units_.push_back({i, tagEnd, true});
      i = tagEnd;
      continue;
    }
    const std::size_t end = i + text::DecodeUtf8Char(text_, i).length;
    units_.push_back({i, end, false});
    ++visible_;
    i = end;
  }
}

std::size_t TextReveal::TagEnd(std::size_t begin) const {
  std::size_t close = text_.find('>', begin + 1);
  if (close == std::string::npos) return std::string::npos;
  // Without another '<', find returns npos, the largest value, so the test fails and the tag
  // stands.
  if (text_.find('<', begin + 1) < close) return std::string::npos;  // "a < b <i>": the first '<' is text
  return close + 1;
}

std::string TextReveal::Prefix(std::size_t visibleCharacters) const {
  if (visibleCharacters >= visible_) return text_;
  std::string out;
  out.reserve(text_.size());
  std::size_t shown = 0;
  for (const Unit& unit : units_) {
    // Tags after the cut are kept too: one character of "<b>Hi</b>" gives "<b>H</b>".
    bool keep = unit.isTag || shown < visibleCharacters;
    if (!unit.isTag && shown < visibleCharacters) ++shown;
    if (keep) out.append(text_, unit.begin, unit.end - unit.begin);
  }
  return out;
}

}  // namespace sky

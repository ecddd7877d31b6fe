#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace sky {

// The typed-out form of a text: its first n visible characters, counted in UTF-8 code points so a
// multi-byte character is never cut (an ill-formed sequence counts as one). With rich text, markup tags
// ("<b>", "</color>") take no place in the count, and every tag of the text is kept so that the partial
// text stays well formed.
class TextReveal {
 public:
  TextReveal(std::string text, bool richText);

  std::size_t visibleCount() const { return visible_; }
  std::string Prefix(std::size_t visibleCharacters) const;

 private:
  struct Unit {
    std::size_t begin, end;  // byte range
    bool isTag;
  };
  std::size_t TagEnd(std::size_t begin) const;  // one past '>', or npos when '<' opens no tag

  std::string text_;
  std::vector<Unit> units_;
  std::size_t visible_ = 0;
};

}  // namespace sky

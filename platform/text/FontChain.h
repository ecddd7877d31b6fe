#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/Font.h"

namespace sky::text {

// Where a code point is drawn from: the face and its glyph index. `found` is false when no face of the chain has
// the code point; the glyph is then the first face's .notdef box.
struct GlyphRef {
  const Font* font = nullptr;
  int glyph = 0;
  bool found = false;
};

// A named font as a language sees it: faces tried in order until one has the glyph.
// The first face gives the line metrics. Lookups are cached; not thread-safe.
class FontChain {
 public:
  FontChain() = default;
  FontChain(std::string name, std::vector<std::shared_ptr<const Font>> faces);

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<const Font>>& faces() const { return faces_; }
  // Null when none of the chain's files could be loaded; such a chain lays out nothing.
  const Font* primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

  GlyphRef Resolve(char32_t codePoint) const;

 private:
  GlyphRef Search(char32_t codePoint) const;

  std::string name_;
  std::vector<std::shared_ptr<const Font>> faces_;
  mutable std::unordered_map<char32_t, GlyphRef> cache_;
};

}  // namespace sky::text

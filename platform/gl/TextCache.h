#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace sky {
class Text;
}

namespace sky::gl {

// Laid-out texts of the UI, kept per Text component until its text, font, size or box changes.
// The fonts load on the first text drawn.
class TextCache {
 public:
  struct Entry {
    text::TextArrangement arrangement;
    text::TextLayout layout;
  };
  // The layout of `text` in a box of boxWidth x boxHeight screen pixels at pixelsPerUnit screen pixels per canvas unit.
  const Entry& Get(const Text& text, float boxWidth, float boxHeight, float pixelsPerUnit);
  text::GlyphAtlas& atlas();
  void DropExpired();

 private:
  struct Cached {
    std::weak_ptr<void> life;
    std::string key;
    Entry entry;
  };
  void LoadFonts();
  std::unique_ptr<text::FontLibrary> fonts_;
  std::unique_ptr<text::GlyphAtlas> atlas_;
  std::unordered_map<const Text*, Cached> cache_;
};

}  // namespace sky::gl

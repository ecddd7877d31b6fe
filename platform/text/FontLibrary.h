#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontChain.h"

namespace sky::text {

// The game's fonts as listed in data/content/fonts.json: each font name ("Latin", "CJK", "Arabic", ...) is a
// fallback chain of font files, and a language names one of them. Every file is loaded once and shared by the
// chains that list it. A missing file logs one warning and drops out of its chains, a broken one logs an error; a
// chain left without any usable file gives the default font.
class FontLibrary {
 public:
  FontLibrary();
  // `json` is the text of a fonts.json; relative font paths are taken from `baseDir`.
  static FontLibrary FromJson(std::string_view json, const std::string& baseDir);
  static FontLibrary LoadFile(const std::string& path);
  static std::string DefaultPath();  // content/fonts.json of the streaming-assets folder

  // The named chain; an unknown name logs one error (once per name) and gives the default chain.
  const FontChain& Get(std::string_view name) const;
  const FontChain* Find(std::string_view name) const;
  const FontChain& defaultFont() const;
  std::vector<std::string> names() const;
  // Pixel sizes the glyph atlas rasterises at (see GlyphAtlas).
  const std::vector<int>& rasterSizes() const { return rasterSizes_; }

 private:
  void AddChain(const std::string& name, const std::vector<std::string>& paths, const std::string& baseDir);
  std::shared_ptr<const Font> LoadShared(const std::string& path);

  std::map<std::string, FontChain, std::less<>> chains_;
  std::map<std::string, std::shared_ptr<const Font>> filesByPath_;  // null entry: the file failed to load
  std::string defaultName_;
  std::vector<int> rasterSizes_;
  FontChain none_;
  std::set<std::string, std::less<>> fallbackToDefault_;  // listed, but none of its files could be used
  mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace sky::text

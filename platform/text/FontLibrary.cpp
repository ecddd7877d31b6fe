/*
 * Builds the named fallback chains from a font list and looks them up for the text code. LoadFile
 * reads the list and FromJson parses it, logs its problems and adds the chains one by one through
 * AddChain, which shares loaded files between them. Lookups then go through Get, which falls back
 * to the default chain, so a caller gets a usable reference even for an unknown name.
 */
#include "platform/text/FontLibrary.h"

#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/text/FontList.h"
#include "platform/text/GlyphAtlas.h"

namespace sky::text {
FontLibrary::FontLibrary() : rasterSizes_(GlyphAtlas::DefaultRasterSizes()) {}

FontLibrary FontLibrary::FromJson(std::string_view json, const std::string& baseDir) {
  FontLibrary library;
  Loaded<FontList> list = ReadFontList(json);
  for (const DataProblem& problem : list.problems)
    Debug::LogError("Font list" + (problem.entry.empty() ? " " : ": " + problem.entry + " ") + problem.what);
  // The constructor already set the default sizes, so they stand when the list gives none that can
  // be used.
  if (list.value.rasterSizes) library.rasterSizes_ = std::move(*list.value.rasterSizes);
  library.defaultName_ = list.value.defaultFont;
  for (const auto& [name, paths] : list.value.fonts) library.AddChain(name, paths, baseDir);
  // Runs after the chains are added, because it picks among those that loaded. The map is sorted,
  // so this is the first name in byte order, not in file order: of "Latin" and "CJK" it takes
  // "CJK".
  if (library.defaultName_.empty() && !library.chains_.empty()) library.defaultName_ = library.chains_.begin()->first;
  return library;
}

FontLibrary FontLibrary::LoadFile(const std::string& path) {
  // Read as every content file is: a pipe, a device or a huge file is refused instead of hanging or filling memory.
  const std::optional<std::string> text = Files::ReadAllText(path, ReadCap::kContentFile);
  if (!text) {
    Debug::LogError("Cannot read font list: " + path);
    return FontLibrary();
  }
  return FromJson(*text, std::filesystem::path(path).parent_path().string());
}

std::string FontLibrary::DefaultPath() { return Files::StreamingAssetPath(kFontListFile); }

// Keeps a name in either chains_ or fallbackToDefault_, not both: each outcome removes it from the
// other, so adding a name again replaces its earlier result. Faces keep the order of `paths`,
// which is the order of fallback.
void FontLibrary::AddChain(const std::string& name, const std::vector<std::string>& paths, const std::string& baseDir) {
  std::vector<std::shared_ptr<const Font>> faces;
  for (const auto& path : paths)
    if (auto face = LoadShared(ResolveFontPath(path, baseDir))) faces.push_back(std::move(face));
  if (faces.empty()) {
    // The game still runs on a machine that lacks a font package: that language's texts use the default font.
    Debug::LogWarning("Font \"" + name + "\" has no usable font file; its texts use the default font");
    chains_.erase(name);
    fallbackToDefault_.insert(name);
    return;
  }
  fallbackToDefault_.erase(name);
  chains_.insert_or_assign(name, FontChain(name, std::move(faces)));
}

std::shared_ptr<const Font> FontLibrary::LoadShared(const std::string& path) {
  if (auto it = filesByPath_.find(path); it != filesByPath_.end()) return it->second;
  std::shared_ptr<const Font> font = Font::Load(path);
  // A failed load is stored as null too, so a file listed by several chains is tried and logged
  // once.
  filesByPath_.emplace(path, font);
  return font;
}

const FontChain* FontLibrary::Find(std::string_view name) const {
  const auto it = chains_.find(name);
  return it == chains_.end() ? nullptr : &it->second;
}

// none_ has no faces. It stands in when defaultName_ is empty or names no loaded chain, so the
// returned reference is valid even with no fonts at all.
const FontChain& FontLibrary::defaultFont() const {
  const FontChain* chain = Find(defaultName_);
  return chain ? *chain : none_;
}

const FontChain& FontLibrary::Get(std::string_view name) const {
  if (const FontChain* chain = Find(name)) return *chain;
  // Comes before the unknown-name report: AddChain has already warned about these names, so they
  // get the default without an error.
  if (fallbackToDefault_.contains(name)) return defaultFont();
  // insert tells whether the name is new, which limits the error to the first request. This
  // changes the library inside a const method, so concurrent calls need outside locking.
  if (reportedUnknown_.insert(std::string(name)).second)
    Debug::LogError("Unknown font \"" + std::string(name) + "\", using \"" + defaultName_ + "\"");
  return defaultFont();
}

std::vector<std::string> FontLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, chain] : chains_) out.push_back(name);
  return out;
}

}  // namespace sky::text

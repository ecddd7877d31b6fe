/*
 * Reads the font list into plain data and, for the data check, examines the font files it names.
 * ReadFontList collects problems instead of stopping at the first bad member, so whatever is
 * readable stays in use. CheckFontList runs the same reader, then resolves the paths as the game
 * does and tests the files' bytes with Font::LayoutProblem.
 */
#include "platform/text/FontList.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/text/Font.h"
#include "platform/json/Json.h"

namespace sky::text {
namespace {

// All or nothing: one item that is not a non-empty string rejects the whole entry, as does an
// empty list. ReadFontList then reports the font and leaves it out.
std::optional<std::vector<std::string>> ReadPaths(const Json::Value& entry) {
  if (!entry.is_array() || entry.empty()) return std::nullopt;
  std::vector<std::string> paths;
  for (const auto& item : entry) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) return std::nullopt;
    paths.push_back(item.get<std::string>());
  }
  return paths;
}

// The usable sizes; `allGood` turns false when any item is not a sensible pixel size.
std::vector<int> ReadRasterSizes(const Json::Value& sizes, bool& allGood) {
  // Good items are kept beside bad ones: [32, -1, 64] gives {32, 64} with allGood false. A value
  // that is not a list gives no sizes and allGood false.
  std::vector<int> out;
  allGood = sizes.is_array();
  if (!allGood) return out;
  for (const auto& item : sizes) {
    // The range is tested on 64 bits before the value is narrowed to int, so 5000000000 is refused
    // rather than cut to some other size.
    const bool good = item.is_number_integer() && item.get<std::int64_t>() > 0 && item.get<std::int64_t>() <= 4096;
    if (good) out.push_back(item.get<int>());
    allGood = allGood && good;
  }
  return out;
}

bool Lists(const FontList& list, const std::string& name) {
  return std::any_of(list.fonts.begin(), list.fonts.end(), [&](const auto& font) { return font.first == name; });
}

// A font file read as the game reads it. A missing file is not a problem: the game runs on a machine that lacks a font
// package, with the next font of the list.
void CheckFontFile(const std::string& path, const std::string& entry, std::vector<DataProblem>& problems) {
  // With an error code, exists does not throw; a path whose state cannot be read gives false and
  // is passed over like a missing file.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string why;
  const std::optional<std::string> bytes = Files::ReadAllText(path, ReadCap::kFont);
  if (!bytes) why = "the font file cannot be read (" + Files::ReadRefusal(path, ReadCap::kFont) + ")";
  else if (auto problem = Font::LayoutProblem(std::vector<unsigned char>(bytes->begin(), bytes->end())))
    why = "the font file is damaged: " + *problem;
  if (!why.empty()) problems.push_back({kFontListFile, entry, why + "; the game skips it"});
}

}  // namespace

std::string ResolveFontPath(const std::string& path, const std::string& baseDir) {
  const std::filesystem::path p(path);
  if (p.is_absolute() || baseDir.empty()) return path;
  // Normalising works on the text alone, without touching the disk: "../fonts/a.ttf" from
  // "data/content" becomes "data/fonts/a.ttf".
  return (std::filesystem::path(baseDir) / p).lexically_normal().string();
}

Loaded<FontList> ReadFontList(std::string_view json, const std::string& file) {
  Loaded<FontList> out;
  const auto parsed = Json::Parse(json);
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", "is not a JSON object");
    return out;
  }
  const Json::Value& root = *parsed.value;
  if (auto it = root.find("rasterSizes"); it != root.end()) {
    bool allGood = true;
    std::vector<int> sizes = ReadRasterSizes(*it, allGood);
    if (!sizes.empty()) out.value.rasterSizes = std::move(sizes);
    // The second test catches an empty list, where no item is bad and allGood stays true but there
    // is still no size to use.
    if (!allGood || !out.value.rasterSizes)
      out.Problem(file, "\"rasterSizes\"", std::string("must be a list of positive whole numbers; ") +
                                               (out.value.rasterSizes ? "the others are used" : "using the defaults"));
  }
  if (auto it = root.find("defaultFont"); it != root.end()) {
    if (it->is_string()) out.value.defaultFont = it->get<std::string>();
    else out.Problem(file, "\"defaultFont\"", "must be a font name");
  }
  const auto fonts = root.find("fonts");
  if (fonts == root.end() || !fonts->is_object()) {
    // Sizes and default name read above stay in the result; the default is not compared with the
    // fonts, as there are none to compare with.
    out.Problem(file, "", "has no \"fonts\" object");
    return out;
  }
  for (const auto& [name, entry] : fonts->items()) {
    if (auto paths = ReadPaths(entry)) out.value.fonts.emplace_back(name, std::move(*paths));
    else out.Problem(file, "\"" + name + "\"", "must be a list of font file paths");
  }
  // Has to follow the loop that fills the fonts. An entry dropped there counts as not listed, so a
  // default naming it is reported as well; the name itself stays in the result.
  if (!out.value.defaultFont.empty() && !Lists(out.value, out.value.defaultFont))
    out.Problem(file, "\"defaultFont\"", "names \"" + out.value.defaultFont + "\", which is not listed");
  return out;
}

std::vector<DataProblem> CheckFontList(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kFontListFile, problems);
  if (!text) return problems;
  Loaded<FontList> list = ReadFontList(*text);
  problems = std::move(list.problems);
  // The path of the list file itself; its parent folder is the base for relative font paths, as in
  // FontLibrary::LoadFile.
  const std::filesystem::path listFolder = std::filesystem::path(assetsFolder) / kFontListFile;
  // A file shared by several fonts is checked once, and its problem names the first font that
  // lists it.
  std::set<std::string> checked;
  for (const auto& [name, paths] : list.value.fonts)
    for (const std::string& path : paths)
      if (checked.insert(path).second) CheckFontFile(ResolveFontPath(path, listFolder.parent_path().string()),
                                                     "\"fonts\": \"" + name + "\": " + path, problems);
  return problems;
}

}  // namespace sky::text

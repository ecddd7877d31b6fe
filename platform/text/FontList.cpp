/*
 * Turns the text of a font list into a FontList and collects problems instead of stopping at the
 * first bad member. ReadFontList parses the root, then takes the raster sizes, the default name
 * and the fonts in turn, each checked on its own so that a mistake in one leaves the others
 * usable. CheckFontList runs the same reading on the assets folder's file and keeps just the
 * problems.
 */
#include "platform/text/FontList.h"

#include <algorithm>

#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"

namespace sky::text {
namespace {

// One bad item rejects the whole entry: ["a.ttf", 5] gives nothing, not a chain of one file. An
// empty array is rejected as well.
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
  std::vector<int> out;
  allGood = sizes.is_array();
  if (!allGood) return out;
  for (const auto& item : sizes) {
    // The type test comes first because get would throw on a string, and the range is tested in 64
    // bits so that the later narrowing to int cannot change the value.
    const bool good = item.is_number_integer() && item.get<std::int64_t>() > 0 && item.get<std::int64_t>() <= 4096;
    if (good) out.push_back(item.get<int>());
    allGood = allGood && good;
  }
  return out;
}

bool Lists(const FontList& list, const std::string& name) {
  return std::any_of(list.fonts.begin(), list.fonts.end(), [&](const auto& font) { return font.first == name; });
}

}  // namespace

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
    // [16, "x"] keeps 16 and reports the rest as used; [] has no bad item but yields no size
    // either, so the second test is what reports it.
    if (!allGood || !out.value.rasterSizes)
      out.Problem(file, "\"rasterSizes\"", std::string("must be a list of positive whole numbers; ") +
                                               (out.value.rasterSizes ? "the others are used" : "using the defaults"));
  }
  if (auto it = root.find("defaultFont"); it != root.end()) {
    if (it->is_string()) out.value.defaultFont = it->get<std::string>();
    else out.Problem(file, "\"defaultFont\"", "must be a font name");
  }
  const auto fonts = root.find("fonts");
  // Sizes and default name read so far are still returned to the caller.
  if (fonts == root.end() || !fonts->is_object()) {
    out.Problem(file, "", "has no \"fonts\" object");
    return out;
  }
  for (const auto& [name, entry] : fonts->items()) {
    if (auto paths = ReadPaths(entry)) out.value.fonts.emplace_back(name, std::move(*paths));
    else out.Problem(file, "\"" + name + "\"", "must be a list of font file paths");
  }
  // This needs the finished fonts list, and a default whose own entry was rejected above counts as
  // not listed. The name is kept in the result all the same.
  if (!out.value.defaultFont.empty() && !Lists(out.value, out.value.defaultFont))
    out.Problem(file, "\"defaultFont\"", "names \"" + out.value.defaultFont + "\", which is not listed");
  return out;
}

std::vector<DataProblem> CheckFontList(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  if (const auto text = ReadDataFile(assetsFolder, kFontListFile, problems)) problems = ReadFontList(*text).problems;
  return problems;
}

}  // namespace sky::text

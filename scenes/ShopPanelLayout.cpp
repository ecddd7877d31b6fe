/*
 * Reads the shop's layout file into widget trees and grid settings, and checks the shipped copy.
 * Problems are gathered rather than thrown, so one pass names them all and the defaults stand in
 * for refused values. The check adds what reading cannot tell: repeated names, and names the
 * shop's code needs but the file does not have.
 */
#include "scenes/ShopPanelLayout.h"

#include <set>

#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "scenes/WidgetLayoutJson.h"

namespace sky {
namespace {

using Json::Value;

// The widgets the shop's code looks up by name.
constexpr const char* kShopWiredWidgets[] = {
    "PanelShop",     "ShopCoinTxt",   "ShopAxePickTxt", "ShopReplaceTxt", "AxePickPriceTxt", "ReplacePriceTxt",
    "TabOption",     "TabMaterial",   "TabMusic",       "TabCoin",        "btnAdsCoin",      "ShopScroll",
    "ShopContent",   "MaterialItems", "MusicItems",     "CloseShopBtn"};
// The names as the file spells them; the set's id is added to each when a tile is made.
constexpr const char* kItemWidgets[] = {"BuyBtn", "EquipBtn", "Equiped", "DailyRewardBtn", "PriceTxt"};

// Writes `into` only after both numbers have passed, so a bad pair never leaves half a vector. A
// missing key returns false without a problem, as the default is meant to serve then.
bool ReadVector2(const Value& root, const char* name, Vector2& into, Loaded<ShopPanelLayout>& out,
                 const std::string& file) {
  const auto it = root.find(name);
  if (it == root.end()) return false;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    out.Problem(file, name, "not a list of 2 numbers");
    return false;
  }
  into = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

void ReadGrid(const Value& root, Loaded<ShopPanelLayout>& out, const std::string& file) {
  if (const auto it = root.find("materialColumns"); it != root.end()) {
    // Compared as long long before it is narrowed to int, so a huge number is refused instead of
    // wrapping into range. The lower bound matters as well: the tile grid divides by this value.
    if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 8)
      out.value.materialColumns = it->get<int>();
    else
      out.Problem(file, "materialColumns", "not a whole number from 1 to 8");
  }
  if (const auto it = root.find("unaffordableColour"); it != root.end()) {
    // A value that is not a text and a text that is not a colour both end as nullopt, and so share
    // one message.
    const auto colour = it->is_string() ? ParseHexColour(it->get<std::string>()) : std::nullopt;
    if (colour) out.value.unaffordable = *colour;
    else out.Problem(file, "unaffordableColour", "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  ReadVector2(root, "materialStep", out.value.materialStep, out, file);
  ReadVector2(root, "materialFirst", out.value.materialFirst, out, file);
  if (const auto it = root.find("swatchMaterials"); it != root.end()) {
    if (!it->is_array()) {
      out.Problem(file, "swatchMaterials", "not a list of material ids");
      // Leaves the whole function, which costs nothing while this is the last member read; one
      // added below would be skipped.
      return;
    }
    for (const Value& id : *it) {
      // A refused id takes no place in the list: [4, "x", 7] is stored as 4 and 7, so 7 goes to
      // Swatch1.
      if (id.is_number_integer() && id.get<long long>() >= 0 && id.get<long long>() <= 1000)
        out.value.swatchMaterials.push_back(id.get<int>());
      else
        out.Problem(file, "swatchMaterials", "not a list of material ids from 0 to 1000");
    }
  }
}

}  // namespace

Loaded<ShopPanelLayout> ReadShopPanelLayout(std::string_view text, const std::string& file) {
  Loaded<ShopPanelLayout> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Value& root = *parsed.value;
  if (const auto panel = root.find("panel"); panel != root.end() && panel->is_array()) {
    // The index goes into the place name, so a problem in the third widget is reported under
    // "panel[2]".
    for (std::size_t i = 0; i < panel->size(); ++i)
      out.value.panel.push_back(ReadWidgetLayout((*panel)[i], "panel[" + std::to_string(i) + "]", out.problems, file));
  } else {
    out.Problem(file, "panel", "must be a list of widgets");
  }
  if (const auto item = root.find("materialItem"); item != root.end())
    out.value.materialItem = ReadWidgetLayout(*item, "materialItem", out.problems, file);
  else
    out.Problem(file, "materialItem", "is missing");
  ReadGrid(root, out, file);
  return out;
}

// Gives back the layout alone; code that needs the problems calls ReadShopPanelLayout.
ShopPanelLayout LoadShopPanelLayout() { return LoadShippedContent(kShopLayoutFile, &ReadShopPanelLayout); }

std::vector<DataProblem> CheckShopLayoutData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kShopLayoutFile, problems);
  if (!text) return problems;
  const Loaded<ShopPanelLayout> read = ReadShopPanelLayout(*text);
  problems = read.problems;
  std::set<std::string> seen;
  CheckWidgetNames(read.value.panel, seen, problems, kShopLayoutFile);
  // A set of its own, so a tile widget may share a name with one on the panel, and a panel widget
  // cannot stand in for one the tile lacks.
  std::set<std::string> itemSeen;
  CheckWidgetNames({read.value.materialItem}, itemSeen, problems, kShopLayoutFile);
  for (const char* name : kShopWiredWidgets)
    if (!seen.contains(name)) problems.push_back({kShopLayoutFile, "panel", std::string("has no widget ") + name});
  for (const char* name : kItemWidgets)
    if (!itemSeen.contains(name)) problems.push_back({kShopLayoutFile, "materialItem", std::string("has no widget ") + name});
  return problems;
}

}  // namespace sky

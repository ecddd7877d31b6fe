/*
 * Turns the panel style's JSON into a PanelStyle and hands out the style that layout readers
 * resolve names against. ReadPanelStyle starts from the defaults and overwrites what parses, so a
 * usable style comes back even from a broken file. The fixed colours and the palette are read
 * before the buttons, which may name either. StyleInUse chooses between the style a
 * PanelStyleUnderCheck has put in a static slot and a cached shipped one.
 */
#include "scenes/PanelStyle.h"

#include <memory>

#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "scenes/RatingGameLayout.h"

namespace sky {
namespace {

// Ties a JSON member name to its field. Reading, lookup by name and the list of names all run over
// kColours, so a new fixed colour needs a field and a row there.
struct ColourMember {
  const char* name;
  Color PanelStyle::*colour;
};
constexpr ColourMember kColours[] = {
    {"dim", &PanelStyle::dim},   {"card", &PanelStyle::card}, {"ink", &PanelStyle::ink},
    {"muted", &PanelStyle::muted}, {"soft", &PanelStyle::soft}, {"gold", &PanelStyle::gold},
    {"primary", &PanelStyle::primary}, {"secondary", &PanelStyle::secondary},
};

// Joins a map's keys as "a, b, c" in the map's sorted order; an empty map gives an empty text.
template <class Table>
std::string NamesOf(const Table& table) {
  std::string names;
  for (const auto& [name, value] : table) names += (names.empty() ? "" : ", ") + name;
  return names;
}

void ReadPalette(const Json::Value& root, Loaded<PanelStyle>& out, const std::string& file) {
  const auto it = root.find("palette");
  if (it == root.end()) return;
  if (!it->is_object()) return out.Problem(file, "palette", "not an object of named colours");
  for (auto entry = it->begin(); entry != it->end(); ++entry) {
    const auto colour = entry->is_string() ? ParseHexColour(entry->get<std::string>()) : std::nullopt;
    if (colour) out.value.palette[entry.key()] = *colour;
    else out.Problem(file, "palette." + entry.key(), "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
}

void ReadTextSizes(const Json::Value& root, Loaded<PanelStyle>& out, const std::string& file) {
  const auto it = root.find("textSizes");
  if (it == root.end()) return;
  if (!it->is_object()) return out.Problem(file, "textSizes", "not an object of named sizes");
  for (auto entry = it->begin(); entry != it->end(); ++entry) {
    // The range is tested as long long before narrowing to int, so a number too large for int is
    // refused rather than cut down.
    if (entry->is_number_integer() && entry->get<long long>() >= 1 && entry->get<long long>() <= 400)
      out.value.textSizes[entry.key()] = entry->get<int>();
    else
      out.Problem(file, "textSizes." + entry.key(), "not a whole number from 1 to 400");
  }
}

// Read after the colours: a button's colour may name one of them.
void ReadButtons(const Json::Value& root, Loaded<PanelStyle>& out, const std::string& file) {
  const auto it = root.find("buttons");
  if (it == root.end()) return;
  if (!it->is_object()) return out.Problem(file, "buttons", "not an object of button looks");
  for (auto entry = it->begin(); entry != it->end(); ++entry) {
    const std::string where = "buttons." + entry.key();
    if (!entry->is_object()) {
      out.Problem(file, where, "not a button look {\"colour\", \"sprite\"}");
      continue;
    }
    ButtonLook look;
    const auto colour = entry->find("colour");
    // An absent or non-text colour becomes an empty name and is looked up like any other; a miss
    // is reported and leaves the look white.
    const std::string name = colour != entry->end() && colour->is_string() ? colour->get<std::string>() : "";
    const auto resolved = name.starts_with('#') ? ParseHexColour(name) : out.value.ColourNamed(name);
    if (resolved) look.colour = *resolved;
    else out.Problem(file, where + ".colour", "not a colour \"#RRGGBB\" or one of " + out.value.ColourNames());
    const auto sprite = entry->find("sprite");
    if (sprite != entry->end() && sprite->is_string() && !sprite->get<std::string>().empty())
      look.sprite = sprite->get<std::string>();
    else if (sprite != entry->end())
      out.Problem(file, where + ".sprite", "not a sprite name");
    // Stored even after a problem, so the button's name still resolves. {"colour": "gold"} gives
    // the gold read earlier with the default sprite "Pill", since an absent sprite is no problem.
    out.value.buttons[entry.key()] = look;
  }
}

// The style of the folder under check, while one is.
std::unique_ptr<PanelStyle>& StyleUnderCheck() {
  static std::unique_ptr<PanelStyle> style;
  return style;
}

}  // namespace

std::optional<Color> PanelStyle::ColourNamed(std::string_view name) const {
  // Fixed colours are searched first, so a palette entry called "gold" can't replace the member of
  // that name.
  for (const ColourMember& member : kColours)
    if (name == member.name) return this->*member.colour;
  if (const auto it = palette.find(std::string(name)); it != palette.end()) return it->second;
  return std::nullopt;
}

std::optional<int> PanelStyle::TextSizeNamed(std::string_view name) const {
  const auto it = textSizes.find(std::string(name));
  return it == textSizes.end() ? std::nullopt : std::optional<int>(it->second);
}

// The pointer leads into the map, so it holds only while this style lives and its buttons aren't
// replaced.
const ButtonLook* PanelStyle::ButtonNamed(std::string_view name) const {
  const auto it = buttons.find(std::string(name));
  return it == buttons.end() ? nullptr : &it->second;
}

std::string PanelStyle::ColourNames() const {
  std::string names;
  for (const ColourMember& member : kColours) names += (names.empty() ? "" : ", ") + std::string(member.name);
  return palette.empty() ? names : names + ", " + NamesOf(palette);
}
std::string PanelStyle::TextSizeNames() const { return NamesOf(textSizes); }
std::string PanelStyle::ButtonNames() const { return NamesOf(buttons); }

Loaded<PanelStyle> ReadPanelStyle(std::string_view text, const std::string& file) {
  Loaded<PanelStyle> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  // Each fixed colour is required: a missing one is reported although its default stays.
  // cardSprite, palette, textSizes and buttons may be absent.
  for (const ColourMember& member : kColours) {
    const auto it = root.find(member.name);
    if (it == root.end()) {
      out.Problem(file, member.name, "missing");
      continue;
    }
    const auto colour = it->is_string() ? ParseHexColour(it->get<std::string>()) : std::nullopt;
    if (colour) out.value.*member.colour = *colour;
    else out.Problem(file, member.name, "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  if (const auto it = root.find("cardSprite"); it != root.end()) {
    if (it->is_string() && !it->get<std::string>().empty()) out.value.cardSprite = it->get<std::string>();
    else out.Problem(file, "cardSprite", "not a sprite name");
  }
  ReadPalette(root, out, file);
  ReadTextSizes(root, out, file);
  ReadButtons(root, out, file);
  return out;
}

PanelStyle LoadPanelStyle() { return LoadShippedContent(kPanelStyleFile, &ReadPanelStyle); }

const PanelStyle& StyleInUse() {
  if (const auto& checked = StyleUnderCheck()) return *checked;
  static std::string readFrom;
  static PanelStyle shipped;
  // A folder change overwrites shipped in place, so references handed out earlier see the new
  // style. An empty path equals the initial readFrom, so without the second test the bare defaults
  // would be returned unread.
  if (readFrom != Files::streamingAssetsPath() || readFrom.empty()) {
    readFrom = Files::streamingAssetsPath();
    shipped = LoadPanelStyle();
  }
  return shipped;
}

PanelStyleUnderCheck::PanelStyleUnderCheck(const std::string& assetsFolder) {
  std::vector<DataProblem> unused;  // the style's own check reports them
  const auto text = ReadDataFile(assetsFolder, kPanelStyleFile, unused);
  // A missing file still fills the slot, with the defaults, so layouts under check don't fall back
  // to the shipped style.
  StyleUnderCheck() = std::make_unique<PanelStyle>(text ? ReadPanelStyle(*text).value : PanelStyle{});
}

// Empties the slot instead of restoring an earlier style, so only one of these objects may live at
// a time.
PanelStyleUnderCheck::~PanelStyleUnderCheck() { StyleUnderCheck().reset(); }

std::vector<DataProblem> CheckPanelStyleData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kPanelStyleFile, problems);
  if (!text) return problems;
  return ReadPanelStyle(*text).problems;
}

}  // namespace sky

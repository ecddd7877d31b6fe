#include "scenes/PanelStyle.h"

#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "scenes/RatingGameLayout.h"

namespace sky {
namespace {

struct ColourMember {
  const char* name;
  Color PanelStyle::*colour;
};
constexpr ColourMember kColours[] = {
    {"dim", &PanelStyle::dim},   {"card", &PanelStyle::card}, {"ink", &PanelStyle::ink},
    {"muted", &PanelStyle::muted}, {"soft", &PanelStyle::soft}, {"gold", &PanelStyle::gold},
    {"primary", &PanelStyle::primary}, {"secondary", &PanelStyle::secondary},
};

}  // namespace

Loaded<PanelStyle> ReadPanelStyle(std::string_view text, const std::string& file) {
  Loaded<PanelStyle> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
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
  return out;
}

PanelStyle LoadPanelStyle() {
  const auto text = ReadShippedContent(kPanelStyleFile);
  if (!text) return {};
  Loaded<PanelStyle> read = ReadPanelStyle(*text);
  LogProblems(read.problems);
  return std::move(read.value);
}

std::vector<DataProblem> CheckPanelStyleData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kPanelStyleFile, problems);
  if (!text) return problems;
  return ReadPanelStyle(*text).problems;
}

}  // namespace sky

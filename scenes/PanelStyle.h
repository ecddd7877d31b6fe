#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kPanelStyleFile = "content/panelstyle.json";

// A button's look: its fill and the picture that shapes it.
struct ButtonLook {
  Color colour = Color::White();
  std::string sprite = "Pill";
};

// The one look of the game's panels and cards: the dim behind a panel, the white card, its ink and muted text, the
// soft fill of a list inside a card, the gold of a reward and the two button colours, the rest of the palette by
// name, one scale of text sizes and one family of buttons. The panels built in code take their looks from here and
// the layout files name them (a colour, a text size, an image's "look"), resolved when a layout is read.
struct PanelStyle {
  Color dim{0.04f, 0.07f, 0.14f, 0.7f};
  Color card{1, 1, 1, 1};
  Color ink{0.133f, 0.188f, 0.31f, 1};
  Color muted{0.416f, 0.459f, 0.565f, 1};
  Color soft{0.953f, 0.961f, 0.98f, 1};
  Color gold{1, 0.788f, 0.29f, 1};
  Color primary{0.247f, 0.702f, 0.42f, 1};
  Color secondary{0.353f, 0.663f, 0.902f, 1};
  std::string cardSprite = "Rounded";
  std::map<std::string, Color> palette;     // the other named colours
  std::map<std::string, int> textSizes;     // canvas units, by role
  std::map<std::string, ButtonLook> buttons;

  // A colour by its name: one of the members above or of the palette.
  std::optional<Color> ColourNamed(std::string_view name) const;
  std::optional<int> TextSizeNamed(std::string_view name) const;
  // The size of a text of that role; `fallback` when the style has no such size.
  int TextSize(std::string_view role, int fallback) const { return TextSizeNamed(role).value_or(fallback); }
  const ButtonLook* ButtonNamed(std::string_view name) const;
  // The names a layout may use, for the messages that refuse another.
  std::string ColourNames() const;
  std::string TextSizeNames() const;
  std::string ButtonNames() const;
};

// Reads the style; a damaged member keeps its default and is named in one problem.
Loaded<PanelStyle> ReadPanelStyle(std::string_view text, const std::string& file = kPanelStyleFile);
// The shipped style, its problems logged.
PanelStyle LoadPanelStyle();
std::vector<DataProblem> CheckPanelStyleData(const std::string& assetsFolder);

// The style the layouts being read name: that of the assets folder under check while a PanelStyleUnderCheck lives,
// else the shipped one (read once per streaming-assets folder).
const PanelStyle& StyleInUse();
class PanelStyleUnderCheck {
 public:
  explicit PanelStyleUnderCheck(const std::string& assetsFolder);
  ~PanelStyleUnderCheck();
  PanelStyleUnderCheck(const PanelStyleUnderCheck&) = delete;
  PanelStyleUnderCheck& operator=(const PanelStyleUnderCheck&) = delete;
};

}  // namespace sky

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kPanelStyleFile = "content/panelstyle.json";

// The one look of the game's panels and cards: the dim behind a panel, the white card, its ink and muted text, the
// soft fill of a list inside a card, the gold of a reward and the two button colours. The panels built in code take
// their colours from here; the layout files use the same values.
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
};

// Reads the style; a damaged member keeps its default and is named in one problem.
Loaded<PanelStyle> ReadPanelStyle(std::string_view text, const std::string& file = kPanelStyleFile);
// The shipped style, its problems logged.
PanelStyle LoadPanelStyle();
std::vector<DataProblem> CheckPanelStyleData(const std::string& assetsFolder);

}  // namespace sky

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

inline constexpr const char* kShopLayoutFile = "content/shoplayout.json";

// The shop panel's widgets, in canvas units of the 1080 by 1920 reference screen: the panel itself, and the tile
// every material set of the material tab is shown on, laid out in a grid.
struct ShopPanelLayout {
  std::vector<WidgetLayout> panel;
  WidgetLayout materialItem;
  int materialColumns = 3;
  Vector2 materialStep{310, 350};    // from one tile's centre to the next, right and down
  Vector2 materialFirst{-310, -175};  // the first tile's place under the top centre of the material list
  std::vector<int> swatchMaterials;  // the material ids shown on a tile's swatches, one swatch each
  Color unaffordable{0.6f, 0.64f, 0.71f, 1};  // a buy button's colour while the balance cannot pay its price
};

// Reads the layout; a damaged member keeps its default and is named in one problem.
Loaded<ShopPanelLayout> ReadShopPanelLayout(std::string_view text, const std::string& file = kShopLayoutFile);
// The shipped layout, its problems logged.
ShopPanelLayout LoadShopPanelLayout();
// The data check of the shipped file: it reads whole, every widget is named once, and the widgets the shop's
// controllers are wired to are there.
std::vector<DataProblem> CheckShopLayoutData(const std::string& assetsFolder);

}  // namespace sky

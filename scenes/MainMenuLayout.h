#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

inline constexpr const char* kMainMenuLayoutFile = "content/menu.json";

// The 3D side of the main menu: camera, sky and where the globes stand.
struct MenuSceneLayout {
  CameraLayout camera{{0, 3.2f, -15.5f}, {0, 1.2f, 0}, 42};
  Vector3 globeCentre{0, -0.6f, 0};
  float globeRadius = 3;
  float landmarkScale = 0.62f;  // of a landmark model, in units of the globe's radius
  Color skyTop{0.24f, 0.44f, 0.72f, 1};
  Color skyBottom{0.75f, 0.85f, 0.94f, 1};
  Color ambient{0.48f, 0.51f, 0.59f, 1};
};

// Everything of data/content/menu.json: { "scene": {..}, "ui": [widgets as in the rating game's layout] }.
struct MainMenuLayout {
  MenuSceneLayout scene;
  std::vector<WidgetLayout> ui;
};

// Reads the layout; a damaged member keeps its default and is named in one problem.
Loaded<MainMenuLayout> ReadMainMenuLayout(std::string_view text, const std::string& file = kMainMenuLayoutFile);
// The widgets the menu is wired to, each present once.
std::vector<DataProblem> CheckMainMenuLayout(const MainMenuLayout& layout, const std::string& file = kMainMenuLayoutFile);
std::vector<DataProblem> CheckMainMenuData(const std::string& assetsFolder);
MainMenuLayout LoadMainMenuLayout();

}  // namespace sky

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

class GameObject;
class LevelController;
class Scene;
class SettingsController;
class Transform;

inline constexpr const char* kSettingsFile = "content/settings.json";

// data/content/settings.json: the panel's look, the pictures of its switches and the addresses it opens.
struct SettingsPanelLayout {
  std::string studioPage;   // https only
  std::string supportMail;  // a plain address, opened as a mailto: link
  std::string OnSound, OffSound, OnMusic, OffMusic;
  WidgetLayout panel;
};

// A damaged member keeps its default (an address is then left empty and its button does nothing) and is named.
Loaded<SettingsPanelLayout> ReadSettingsPanelLayout(std::string_view text, const std::string& file = kSettingsFile);
std::vector<DataProblem> CheckSettingsPanelData(const std::string& assetsFolder);

// Makes the settings panel (hidden) under `canvas` with its controller. `panelMain` is the menu panel it replaces
// while shown and `map` the world map whose input it switches off (either may be null).
SettingsController& BuildSettingsPanel(Scene& scene, Transform& canvas, GameObject* panelMain, LevelController* map);

}  // namespace sky

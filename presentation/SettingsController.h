#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Image;
class LevelController;
class Text;

// The main menu's settings panel: the effects and music switches, the choice of language (applied by reloading the
// main menu in the new language) and the links to the studio's page and to support.
class SettingsController : public Component {
 public:
  static constexpr const char* kMenuScene = "Main";

  std::string OnSound, OffSound, OnMusic, OffMusic;  // pictures, by sprite name
  Ref<Image> Sound;
  Ref<Image> Music;
  Ref<Text> Lang;
  Ref<GameObject> PanelSetting;
  Ref<GameObject> PanelMain;
  Ref<LevelController> levelController;  // the world map whose input the panel switches off while it is shown
  std::string langFileName;  // chosen on the panel, not yet applied; empty until the player moves through the list
  std::string langName;
  std::string studioPage;   // settings: the studio's page and the support address
  std::string supportMail;

  void Start() override;

  void OpenSetting();
  void CloseSetting();
  void ToggleSound();
  void ToggleMusic();
  void Languages(bool isRight);
  void ReloadLanguages();
  void OpenVk();
  void OpenSupport();

 private:
  void ShowSwitches();
  void SetMapInput(bool enabled);
};

}  // namespace sky

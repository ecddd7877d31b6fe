#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

class Button;
class Text;

// The information panel of a built landmark on the world map: its name and description, and the play button that
// builds that one landmark again.
class BuildInfo : public Component {
 public:
  static inline Ref<BuildInfo> Instance;

  Ref<GameObject> PanelBuildInfo;
  Ref<GameObject> MainPanel;
  Ref<Text> NameBuild;
  Ref<Text> DescriptionBuild;
  float StartRotation = 0;
  std::string SceneName;
  Ref<Button> LoadSceneButton;
  bool isOpened = false;

  void Awake() override { Instance = this; }

  void GetInfo(const std::string& KeyName, const std::string& keyDescription, float rotation,
               const std::string& sceneName, int floor, int IdBuild);
  void ClosePanel();
};

}  // namespace sky

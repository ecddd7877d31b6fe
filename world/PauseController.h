#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;

// The pause panel of a board scene: pause and continue (also on the back key), and the way back to the menu, which
// saves the board first. While paused the board takes no drags.
class PauseController : public Component {
 public:
  static constexpr const char* kMenuScene = "Main";

  Ref<GameObject> PanelPause;
  Ref<GameObject> Ruller;
  Ref<GameObject> Option;  // may be absent
  bool isPause = false;

  void Update() override;

  void Pause();
  void Continue();
  void ReturnToMenu();
  // Begins the current landmark again from its own start floors and angle.
  void Reload();

  // The scene the way back to the menu loads.
  static const char* MenuScene();
};

}  // namespace sky

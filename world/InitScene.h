#pragma once
#include "platform/core/Component.h"

namespace sky {

// The start scene's one job: after three seconds of game time it opens the main menu.
class InitScene : public Component {
 public:
  static constexpr float kWaitSeconds = 3;
  static constexpr const char* kMenuScene = "Main";

  void Start() override;

 private:
  Routine LoadMenu();
};

}  // namespace sky

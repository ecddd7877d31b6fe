#pragma once

#include "platform/core/Component.h"

namespace sky {

// The world map of the main menu; here only its input switch, which the menu's panels turn off while they are shown.
class LevelController : public Component {
 public:
  bool isEnable = true;
};

}  // namespace sky

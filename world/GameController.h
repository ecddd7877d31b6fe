#pragma once
#include "platform/input/TapSwitch.h"

namespace sky {

// The board's tap switch: while IsDisableTap is set the board ignores presses and drags. Panels that cover the board
// set it; the board clears it when its scene starts.
class GameController {
 public:
  static inline bool& IsDisableTap = TapSwitch::disabled;

  // Gives the board its pointer back unless something still holds it off: the pause panel, or a level's sequence
  // between a landmark's last floor and the next landmark being shown (its end panel, the jump, the finished
  // country). Every panel that closes over the board asks through this rather than switching the flag off itself.
  static void ReleaseTaps();
  static bool isTapHeld();

  // Loads the active scene again as a new game.
  static void Restart();
};

}  // namespace sky

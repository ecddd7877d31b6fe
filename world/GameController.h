#pragma once
#include "board/InputController.h"

namespace sky {

// The board's tap switch: while IsDisableTap is set the board ignores presses and drags. Panels that cover the board
// set it; the board clears it when its scene starts. The switch itself belongs to the board's input.
class GameController {
 public:
  static inline bool& IsDisableTap = InputController::isTapDisabled;

  // Gives the board its pointer back unless something still holds it off: the pause panel, or a level's sequence
  // between a landmark's last floor and the next landmark being shown (its end panel, the jump, the finished
  // country). Every panel that closes over the board asks through this rather than switching the flag off itself.
  static void ReleaseTaps();
  static bool isTapHeld();

  // Loads the active scene again as a new game.
  static void Restart();
};

}  // namespace sky

#pragma once
#include "board/InputController.h"

namespace sky {

// The board's tap switch: while IsDisableTap is set the board ignores presses and drags. Panels that cover the board
// set it; the board clears it when its scene starts. The switch itself belongs to the board's input.
class GameController {
 public:
  static inline bool& IsDisableTap = InputController::isTapDisabled;

  // Loads the active scene again as a new game.
  static void Restart();
};

}  // namespace sky

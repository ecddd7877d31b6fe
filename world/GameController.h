#pragma once

namespace sky {

// The board's tap switch: while IsDisableTap is set the board ignores presses and drags. Panels that cover the board
// set it; the board clears it when its scene starts.
class GameController {
 public:
  static inline bool IsDisableTap = false;

  // Loads the active scene again as a new game.
  static void Restart();
};

}  // namespace sky

#pragma once

namespace sky {

// The game's tap switch: while it is set, presses and drags on the game's world are ignored. Whatever covers the
// world (a panel, a sequence that holds it off) sets it; the input that plays on the world reads it.
struct TapSwitch {
  static inline bool disabled = false;
};

}  // namespace sky

#pragma once

namespace sky {

// Gives the cubes that already exist the look of the equipped material set, at once: the cubes standing on the board
// that are not full-line cubes, and the cubes of the offered figures, in their slots or held. Tutorial cubes and the
// board's own looks (full lines, completed floors) stay as they are.
void ShowEquippedSetOnCubes();

}  // namespace sky

#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace sky {

class Camera;
class ScenarioRunner;
class Board;

// The runner's `axe COL ROW [SECONDS]`: presses the shown axe control (the pre-game-over panel's while it is up),
// carries the axe with the same press over that cell (any cell, on the board or beside it), holds it there for
// SECONDS (0.6 by default, past the strike guard) and lets go.
void AddAxeScenarioCommands(ScenarioRunner& runner);

// The screen point at which the held axe stands over the centre of the cell; nothing when that point is off the screen.
std::optional<Vector2> AxePointerPoint(const Camera& camera, const Board& board, Vector3 axeOffset,
                                       int column, int row);

}  // namespace sky

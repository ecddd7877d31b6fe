#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace sky {

class Camera;
class Figure;
class InputController;
class Board;
class FigureSpawner;

// The pointer's path of a drag: where a finger presses to pick up an offered figure and where it lets go so that the
// held figure's first cube is carried over a cell. The runner's `drag` and the autoplay bot both move the pointer
// along it, so every figure they lay comes through the real input step.

// The figure offered in slot 0-2, or nullptr when that slot holds none.
Figure* OfferedIn(const FigureSpawner& spawner, int slot);

// The screen point over the figure's first cube on the screen; nothing when none is.
std::optional<Vector2> DragPressPoint(const Camera& camera, const Figure& figure);

// The screen point at which the held figure's first cube is carried over the cell: its place kept within the drag
// limits (at the board's edge a cube is over its cell without standing on the centre), then the pointer's world point
// at the figure's start depth that gives that place. Nothing when the cube cannot be carried over the cell or the
// point is off the screen. Valid while the figure is held (after the press).
std::optional<Vector2> DragReleasePoint(const Camera& camera, const InputController& input, const Figure& held,
                                        Board& board, int column, int row);

}  // namespace sky

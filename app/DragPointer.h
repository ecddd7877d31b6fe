#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace sky {

class Camera;
class Figured;
class InputController;
class floorObjectPlacement;
class spawnFigure;

// The pointer's path of a drag: where a finger presses to pick up an offered figure and where it lets go so that the
// held figure's first cube is carried over a cell. The runner's `drag` and the autoplay bot both move the pointer
// along it, so every figure they lay comes through the real input step.

// The figure offered in slot 0-2, or nullptr when that slot holds none.
Figured* OfferedIn(const spawnFigure& spawner, int slot);

// The screen point over the figure's first cube on the screen; nothing when none is.
std::optional<Vector2> DragPressPoint(const Camera& camera, const Figured& figure);

// The screen point at which the held figure's first cube is carried over the cell (its centre, or as near as the
// figure's drag limits allow while still inside the cell's square of side cellSize); nothing when the limits keep it
// out of the cell or the point is off the screen. Valid while the figure is held (after the press).
std::optional<Vector2> DragReleasePoint(const Camera& camera, const InputController& input, const Figured& held,
                                        Vector3 cellCentre, float cellSize);

// A screen point at which every cube of the held figure is carried short of the board's near edge, so a release there
// sends the figure back to its slot; nothing when no such point is on the screen.
std::optional<Vector2> DragReturnPoint(const Camera& camera, const InputController& input, const Figured& held,
                                       const floorObjectPlacement& board);

}  // namespace sky

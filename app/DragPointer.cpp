/*
 * Works out where the pointer must press and release so that a drag carries a figure's first cube
 * over a chosen cell. Nothing here moves the pointer: callers find the figure with OfferedIn,
 * press at DragPressPoint, and only then ask for DragReleasePoint, which reads the state of the
 * held figure. An empty result means that the step cannot be done.
 */
#include "app/DragPointer.h"

#include <cmath>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

// A camera that does not look down at the board cannot carry a figure over it.
constexpr float kLookingDown = 1e-3f;

// The slot of an offered figure, or nothing when it sits in none.
std::optional<int> SlotOf(const FigureSpawner& spawner, const GameObject& figure) {
  // A figure belongs to the slot whose transform is its direct parent. Slots without an object are
  // skipped and keep their number.
  for (std::size_t slot = 0; slot < spawner.parentFigure.size(); ++slot)
    if (const GameObject* s = spawner.parentFigure[slot].get(); s && figure.transform().parent() == &s->transform())
      return static_cast<int>(slot);
  return std::nullopt;
}

// Depth is tested too, since a point behind the camera can project to x and y within the screen.
bool OnScreen(Vector3 screen) {
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(Screen::width()) &&
         screen.y < static_cast<float>(Screen::height());
}

}  // namespace

Figure* OfferedIn(const FigureSpawner& spawner, int slot) {
  // SlotOf may give nothing, and an empty optional equals no number, so a figure outside the slots
  // is not matched. A slot number out of range simply ends in nullptr.
  for (const Ref<GameObject>& offered : spawner.Spawnfigures)
    if (offered && SlotOf(spawner, *offered) == slot) return offered->GetComponent<Figure>();
  return nullptr;
}

// The first cube that shows on the screen: a figure in an outer slot may stand partly beyond the screen's edge.
std::optional<Vector2> DragPressPoint(const Camera& camera, const Figure& figure) {
  for (const Ref<Cube>& cube : figure.Cubes)
    if (cube)
      if (const Vector3 screen = camera.WorldToScreenPoint(cube->transform().position()); OnScreen(screen))
        return Vector2(screen);
  return std::nullopt;
}

std::optional<Vector2> DragReleasePoint(const Camera& camera, const InputController& input, const Figure& held,
                                        Board& board, int column, int row) {
  if (held.Cubes.empty() || !held.Cubes.front()) return std::nullopt;
  // The cube's distance from the figure's origin does not change while the figure is carried. With
  // the cube 0.5 to the right of the origin, the figure must stand at x = 3.5 to bring the cube to
  // 4.
  const Vector3 firstCube = held.Cubes.front()->transform().position() - held.transform().position();
  const Vector3 centre = board.CellCentre(column, row);
  const Vector2 place = InputController::ClampToDragLimits({centre.x - firstCube.x, centre.z - firstCube.z},
                                                           held.offset, input.boardIs7X7());
  // The clamp may have shifted the figure, so the cell is worked out again from the clamped place.
  // A different cell means that the wanted one is out of reach.
  const IntPair reached = board.CellOf(Vector3(place.x + firstCube.x, 0, place.y + firstCube.z));
  if (reached.x != column || reached.y != row) return std::nullopt;
  if (Input::PointerIsMouse()) {
    const Vector2 cursor = InputController::MouseFor(camera, Vector3(place.x, 0, place.y));
    // The cursor has no depth of its own; the 1 just satisfies the depth test.
    if (!OnScreen(Vector3(cursor, 1))) return std::nullopt;
    return cursor;
  }
  // For a touch, the figure stands away from the pointer by input.offset and by kAheadOfPointer
  // along z. Both are taken off to get back to the pointer's world point.
  const Vector3 wanted = Vector3(place.x, 0, place.y - InputController::kAheadOfPointer) - input.offset;
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().forward();
  if (std::abs(ahead.y) < kLookingDown) return std::nullopt;
  const float depth = input.heldScreenPoint().z;
  // Solves the view depth for y, with x and z fixed. For an eye at (0, 10, 0), ahead (0, -0.8,
  // 0.6), wanted.z 5 and depth 7, this gives 10 + (7 - 3) / -0.8 = 5.
  const float y = eye.y + (depth - ahead.x * (wanted.x - eye.x) - ahead.z * (wanted.z - eye.z)) / ahead.y;
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(wanted.x, y, wanted.z));
  if (!OnScreen(screen)) return std::nullopt;
  return Vector2(screen);
}

}  // namespace sky

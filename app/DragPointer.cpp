#include "app/DragPointer.h"

#include <algorithm>
#include <cmath>

#include "board/Figured.h"
#include "board/InputController.h"
#include "board/floorObjectPlacement.h"
#include "board/spawnFigure.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

constexpr float kReachTolerance = 1e-3f;

// The slot of an offered figure, or nothing when it sits in none.
std::optional<int> SlotOf(const spawnFigure& spawner, const GameObject& figure) {
  for (std::size_t slot = 0; slot < spawner.parentFigure.size(); ++slot)
    if (const GameObject* s = spawner.parentFigure[slot].get(); s && figure.transform().parent() == &s->transform())
      return static_cast<int>(slot);
  return std::nullopt;
}

bool OnScreen(Vector3 screen) {
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(Screen::width()) &&
         screen.y < static_cast<float>(Screen::height());
}

}  // namespace

Figured* OfferedIn(const spawnFigure& spawner, int slot) {
  for (const Ref<GameObject>& offered : spawner.Spawnfigures)
    if (offered && SlotOf(spawner, *offered) == slot) return offered->GetComponent<Figured>();
  return nullptr;
}

// The first cube that shows on the screen: a figure in an outer slot may stand partly beyond the screen's edge.
std::optional<Vector2> DragPressPoint(const Camera& camera, const Figured& figure) {
  for (const Ref<Cube>& cube : figure.Cubes)
    if (cube)
      if (const Vector3 screen = camera.WorldToScreenPoint(cube->transform().position()); OnScreen(screen))
        return Vector2(screen);
  return std::nullopt;
}

// The pointer's world point is taken at the figure's start depth, so the wanted world point is the one of that depth
// above the wanted place.
std::optional<Vector2> DragReleasePoint(const Camera& camera, const InputController& input, const Figured& held,
                                        Vector3 cellCentre, float cellSize) {
  if (held.Cubes.empty() || !held.Cubes.front()) return std::nullopt;
  const Vector3 firstCube = held.Cubes.front()->transform().position() - held.transform().position();
  const Vector2 place(cellCentre.x - firstCube.x, cellCentre.z - firstCube.z);
  // The drag limits may stop the figure short of the centre; the cell is still reached while the first cube stays
  // within its square, edges included (the figures' limits stop their outer cubes on the board's last cell edge).
  const Vector2 kept = InputController::ClampToDragLimits(place, held.offset, input.boardIs7X7());
  const float inside = cellSize * 0.5f + kReachTolerance;
  if (std::abs(kept.x - place.x) > inside || std::abs(kept.y - place.y) > inside) return std::nullopt;
  const Vector3 wanted = Vector3(kept.x, 0, kept.y - InputController::kAheadOfPointer) - input.offset;
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().forward();
  if (std::abs(ahead.y) < kReachTolerance) return std::nullopt;
  const float depth = input.heldScreenPoint().z;
  const float y = eye.y + (depth - ahead.x * (wanted.x - eye.x) - ahead.z * (wanted.z - eye.z)) / ahead.y;
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(wanted.x, y, wanted.z));
  if (!OnScreen(screen)) return std::nullopt;
  return Vector2(screen);
}

std::optional<Vector2> DragReturnPoint(const Camera& camera, const InputController& input, const Figured& held,
                                       const floorObjectPlacement& board) {
  if (held.Cubes.empty() || !held.Cubes.front()) return std::nullopt;
  // Rows grow away from the slots: the first cube goes far enough below row 0 that the figure's farthest cube does too.
  const float first = held.Cubes.front()->transform().position().z;
  float reach = 0;
  for (const Ref<Cube>& c : held.Cubes)
    if (c) reach = std::max(reach, c->transform().position().z - first);
  const int column = board.countBlock / 2;
  const int nearest = -1 - static_cast<int>(std::ceil(reach / std::max(board.grid, 1e-3f)));
  for (int row = nearest; row > nearest - board.countBlock; --row)
    if (auto point = DragReleasePoint(camera, input, held, board.CellCentre(column, row), board.grid)) return point;
  return std::nullopt;
}

}  // namespace sky

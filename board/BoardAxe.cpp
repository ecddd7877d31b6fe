#include <string>

#include "board/AxeAnimation.h"
#include "board/AxePickController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "board/GameOverController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

constexpr const char* kBoardSurfaceName = "MAIN_PANEL";
constexpr Color32 kMarkerOverSurface{255, 0, 7, 112};
constexpr Color32 kMarkerOverCube{255, 0, 7, 255};
constexpr float kMarkerSurfaceY = -1.2f;
constexpr float kMarkerAboveCube = 0.1f;
constexpr float kFragmentsSeconds = 5;
const Vector3 kStrikeAnimationOffset{-0.5f, 2, 0};

void TintAxeMarker(GameObject& marker, Color32 colour) {
  for (MeshRenderer* renderer : marker.GetComponentsInChildren<MeshRenderer>(true))
    renderer->material().color = colour.ToColor();
}

std::size_t IndexOfCubeObject(const std::vector<PlacedCube>& cubes, const GameObject* object) {
  for (std::size_t i = 0; i < cubes.size(); ++i)
    if (cubes[i].objectCube.get() == object && cubes[i].cube) return i;
  return cubes.size();
}

}  // namespace

void Board::ShowAxeMarker(Vector3 point, const Ref<GameObject>& gm) {
  GameObject* marker = placementObject.empty() ? nullptr : placementObject.front().get();
  if (!marker) {
    if (!WarningOK) return;
    GameObject* made = Instantiate(WarningOK, point, IdentityRotation());
    if (placementObject.empty())
      placementObject.emplace_back(made);
    else
      placementObject.front() = made;
    return;
  }
  if (!gm) return;
  if (gm->name == kBoardSurfaceName) {
    marker->transform().SetPosition(Vector3(point.x, kMarkerSurfaceY, point.z));
    TintAxeMarker(*marker, kMarkerOverSurface);
  } else {
    marker->transform().SetPosition(gm->transform().position() + Vector3(0, kMarkerAboveCube, 0));
    TintAxeMarker(*marker, kMarkerOverCube);
  }
}

// Which cube of the board gm is: the current floor's first, then the next floor's. A cube of the current floor
// carrying one of the next floor is only reached through the one on top, which is struck instead.
Board::StruckCube Board::FindStruckCube(const GameObject* gm) const {
  StruckCube found;
  if (!gm) return found;
  if (std::size_t i = IndexOfCubeObject(firstFloor, gm); i < firstFloor.size()) {
    found = {StruckCube::On::CurrentFloor, i};
    const Cube* below = firstFloor[i].cube.get();
    if (!isCovered(static_cast<int>(below->indexPos.x), static_cast<int>(below->indexPos.y))) return found;
    for (std::size_t top = 0; top < secondFloor.size(); ++top)
      if (const Cube* c = secondFloor[top].cube.get(); c && c->indexPos == below->indexPos)
        return {StruckCube::On::NextFloor, top};
    return found;
  }
  if (std::size_t i = IndexOfCubeObject(secondFloor, gm); i < secondFloor.size()) found = {StruckCube::On::NextFloor, i};
  return found;
}

void Board::AxePick(std::vector<Vector3>& point, Ref<GameObject> gm) {
  if (point.empty()) return;
  const bool release = Input::GetPointerUp();
  ShowAxeMarker(point[0], gm);
  if (release) ClearMarkers(placementObject);
  CheckFloorInUp();
  if (!release) return;

  const StruckCube struck = FindStruckCube(gm.get());
  if (struck.on == StruckCube::On::Nothing) return;  // the board surface, a completed floor's block, nothing
  // The use is spent and stored before the cube goes: nothing that follows can take a cube without paying, or pay
  // for one that stays.
  if (AxePickController* axe = AxePickController::Instance.get())
    if (!axe->GrabAxe()) return;

  // A strike reopens a game that a lose test closed meanwhile (one due from an earlier floor check may fire while the
  // axe is in hand): the line search below tests the board again.
  if (isGameOver) {
    if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->ClosePanelGameOver();
    isGameOver = false;
  }
  const Vector3 struckAt = TakeStruckCube(struck);
  if (FracturedCube)
    if (GameObject* fragments = Instantiate(FracturedCube, point[0], IdentityRotation()))
      Destroy(fragments, kFragmentsSeconds);
  CheckPlantSecondFloorObject();
  CheckFullLine();
  PlayStrikeAnimation(struckAt);
}

// Takes the cube off the board's tables and lists and destroys it; the fragments will wear its material. Returns
// where it stood.
Vector3 Board::TakeStruckCube(const StruckCube& struck) {
  const PlacedCube hit = struck.on == StruckCube::On::CurrentFloor ? firstFloor[struck.index] : secondFloor[struck.index];
  GameObject* object = hit.objectCube.get();
  const Vector3 struckAt = object->transform().position();
  if (auto* renderer = object->GetComponent<MeshRenderer>()) materialFracture = renderer->sharedMaterial();
  if (FigureSpawner* spawner = FigureSpawner::Instance.get())
    spawner->Record({core::GameEvent::Kind::Strike, 0, static_cast<int>(hit.cube->indexPos.x),
                     static_cast<int>(hit.cube->indexPos.y)});
  if (struck.on == StruckCube::On::CurrentFloor) {
    if (const int cell = CellIndex(hit.cube->indexPos); cell >= 0 && !state_.cells.upper.test(cell)) TakeTopCubeOf(cell);
    firstFloor.erase(firstFloor.begin() + static_cast<std::ptrdiff_t>(struck.index));
    Destroy(object);
  } else {
    // The current floor's cube under the struck one keeps its cell.
    RemoveNextFloorCube(struck.index);
  }
  // Out of the rays and the line search at once, not only at the end of the frame.
  object->SetActive(false);
  return struckAt;
}

void Board::PlayStrikeAnimation(Vector3 struckAt) {
  const AxePickController* axe = AxePickController::Instance.get();
  GameObject* animation = axe ? axe->AxePickAnimation.get() : nullptr;
  if (!animation) return;
  animation->SetActive(true);
  animation->transform().SetPosition(struckAt + kStrikeAnimationOffset);
  if (auto* animator = animation->GetComponentInChildren<Animator>()) animator->Play(AxeAnimation::kStrikeState);
}

}  // namespace sky

#include <set>
#include <utility>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace sky {
namespace {

std::vector<Cube*> CubesOf(const Figure& figure) {
  std::vector<Cube*> cubes;
  for (const Ref<Cube>& c : figure.Cubes)
    if (Cube* cube = c.get()) cubes.push_back(cube);
  return cubes;
}

}  // namespace

// The cells of the cubes; a cube off the board gives none, so the set has fewer cells than cubes.
core::CellBits Board::CellsOf(const std::vector<Cube*>& cubes) const {
  core::CellBits cells;
  for (const Cube* c : cubes)
    if (const int cell = CellIndex(c->indexPos); cell >= 0) cells.set(cell);
  return cells;
}

// The core's placement test for the held figure on the cells its cubes are over: every cube on the board, each over
// a full-line cube of the current floor that carries nothing yet.
bool Board::NextFloorTest() const {
  Figure* held = InputController::SelectedFigured.get();
  if (!held) return false;
  const std::vector<Cube*> cubes = CubesOf(*held);
  const core::CellBits cells = CellsOf(cubes);
  if (cells.none() || cells.count() != static_cast<int>(cubes.size())) return false;
  return (cells & ~state_.cells.nextFloorFree()).none();
}

bool Board::CheckItem(std::vector<Vector3>& point, bool isFullFloor, int i) {
  const bool result = isFullFloor && NextFloorTest();
  if (!result) return false;
  const Vector3& p = point[static_cast<std::size_t>(i)];
  placementObjectNextFloor.emplace_back(
      Instantiate(prefabOK, Vector3(p.x, p.y + 1.5f + HeightBlock * static_cast<float>(floorCount()), p.z),
                  IdentityRotation()));
  return true;
}

void Board::ShowCurrentFloorPreview(const std::vector<Vector3>& point, const std::vector<Cube*>& cubes) {
  for (const Cube* c : cubes)
    if (!c->isPlant) {
      ClearMarkers(placementObject);
      return;
    }
  for (std::size_t i = 0; i < cubes.size() && i < point.size(); ++i) {
    const Vector3 at(point[i].x, -1.2f + HeightBlock * static_cast<float>(floorCount()), point[i].z);
    if (i >= placementObject.size()) {
      placementObject.emplace_back(Instantiate(prefabOK, at, IdentityRotation()));
    } else if (!placementObject[i]) {
      placementObject[i] = Instantiate(prefabOK, at, IdentityRotation());
    } else {
      placementObject[i]->transform().SetPosition(at);
    }
  }
}

// The held figure fits on neither floor here: a ghost in the refusal's colour stands where each of its cubes over the
// board would go, on the current floor over a free cell and on top of the cube over a taken one, so the player sees
// where it is and that it does not fit.
void Board::ShowBlockedPreview(const std::vector<Vector3>& places) {
  if (!prefabFail) return;
  while (placementBlocked.size() > places.size()) {
    if (placementBlocked.back()) Destroy(placementBlocked.back().get());
    placementBlocked.pop_back();
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i >= placementBlocked.size())
      placementBlocked.emplace_back(Instantiate(prefabFail, places[i], IdentityRotation()));
    else if (!placementBlocked[i])
      placementBlocked[i] = Instantiate(prefabFail, places[i], IdentityRotation());
    else
      placementBlocked[i]->transform().SetPosition(places[i]);
  }
}

// The pass runs in three steps so that a drop is decided for the whole figure on fresh cells: every cube's cell is
// refreshed first, then the previews follow from them, and only a release that fits one floor entirely lays cubes.
void Board::CheckAndPlant(std::vector<Vector3>& point, bool isAxe) {
  const bool release = Input::GetPointerUp();
  const bool press = Input::GetPointerDown();
  if (inTutorialStep(2) && !isTwoLevel) isTwoLevel = true;
  ClearMarkers(placementObjectNextFloor);
  // A new pick-up always starts from fresh cells, wherever the figure is on the press frame.
  if (press) mouseClick = false;

  if (isAxe) {
    Ref<GameObject> gm;
    if (!point.empty() && getTargetLocation(point[0], gm, true)) {
      const IntPair cell = CellOf(point[0]);
      const Vector3 centre = CellCentre(cell.x, cell.y);
      point[0].x = centre.x;
      point[0].z = centre.z;
      AxePick(point, gm);
      return;
    }
    CheckFloorInUp();
    return;
  }

  Figure* held = InputController::SelectedFigured.get();
  if (!held) return;
  const std::vector<Cube*> cubes = CubesOf(*held);
  const std::size_t count = std::min(cubes.size(), point.size());

  // Refresh: the cell under every cube.
  bool allOnBoard = count == cubes.size() && count > 0;
  bool anyTaken = false;
  std::set<std::pair<int, int>> cellsUnder;
  std::vector<Vector3> blockedPlaces;  // where the refusal's ghosts would stand
  for (std::size_t i = 0; i < count; ++i) {
    Cube& c = *cubes[i];
    Ref<GameObject> gm;
    if (!getTargetLocation(point[i], gm, false)) {
      c.isPlant = false;
      allOnBoard = false;
      continue;
    }
    const IntPair cell = CellOf(point[i]);
    const Vector3 centre = CellCentre(cell.x, cell.y);
    point[i] = Vector3(centre.x, -1.2f, centre.z);
    if (!IsOnBoard(cell.x, cell.y)) {
      c.isPlant = false;
      allOnBoard = false;
      continue;
    }
    cellsUnder.insert({cell.x, cell.y});
    const bool free = !state_.cells.taken.test(rules_.IndexOf(cell.x, cell.y));
    anyTaken = anyTaken || !free;
    const float floorY = HeightBlock * static_cast<float>(floorCount());
    blockedPlaces.emplace_back(centre.x, free ? -1.2f + floorY : 0.3f + floorY, centre.z);
    if (!mouseClick) {
      c.indexPos = {static_cast<float>(cell.x), static_cast<float>(cell.y)};
      c.isPlant = free;
    }
  }

  // Cubes on a cell border are given to the even cell, so two of them can share one: such a figure has no place on
  // either floor, whatever its drag limits.
  if (cellsUnder.size() < count) allOnBoard = false;

  // Previews.
  bool fitsNext = allOnBoard && anyTaken && !inTutorialStep(1) && !inTutorialStep(3);
  if (fitsNext)
    for (std::size_t i = 0; i < count && fitsNext; ++i) fitsNext = CheckItem(point, fitsNext, static_cast<int>(i));
  if (!fitsNext) ClearMarkers(placementObjectNextFloor);
  bool fitsHere = allOnBoard;
  for (const Cube* c : cubes) fitsHere = fitsHere && c->isPlant;
  if (allOnBoard)
    ShowCurrentFloorPreview(point, cubes);
  else
    ClearMarkers(placementObject);
  if (!fitsHere && !fitsNext && !release)
    ShowBlockedPreview(blockedPlaces);
  else
    ClearMarkers(placementBlocked);
  if (!release) return;

  // The drop: the whole figure on one floor, or back to its slot.
  bool fitsCurrent = allOnBoard;
  for (const Cube* c : cubes) fitsCurrent = fitsCurrent && c->isPlant;
  ClearMarkers(placementObjectNextFloor);
  if (fitsCurrent) {
    for (std::size_t i = 0; i < count; ++i) LayOnCurrentFloor(point, static_cast<int>(i), *cubes[i]);
    ClearMarkers(placementObject);
  } else if (fitsNext) {
    for (std::size_t i = 0; i < count; ++i) LayOnNextFloor(point, static_cast<int>(i), *cubes[i]);
  } else {
    ClearMarkers(placementObject);
    InputController::MoveToStartPos();
    return;
  }
  CheckFloorInUp();
  if (isPlantFigure) FinishDrop(*held);
  CheckPlantSecondFloorObject();
  CheckFullLine();
}

// The cube leaves its figure and takes its cell in the core and in the view.
PlacedCube Board::LayCube(GameObject& /*figureObject*/, Cube& cube) {
  cube.transform().SetParent(nullptr, true);
  isPlantFigure = true;
  if (const int cell = CellIndex(cube.indexPos); cell >= 0) {
    const IntPair at = CellOfIndex(cell);
    core::PlantCube(rules_, state_, at.x, at.y, cube.IdMaterial);
  }
  return PlacedCube{&cube.gameObject(), &cube};
}

void Board::LayOnCurrentFloor(const std::vector<Vector3>& point, int i, Cube& cube) {
  mouseClick = true;
  const Vector3& p = point[static_cast<std::size_t>(i)];
  firstFloor.push_back(LayCube(cube.gameObject(), cube));
  Tweens::Move(cube.transform(), Vector3(p.x, CurrentFloorHeight(), p.z), 0.3f).SetEase(ease);
  events.cubeLaid.Invoke(cube.indexPos, false);
  AddCoins(1);
}

void Board::LayOnNextFloor(const std::vector<Vector3>& point, int i, Cube& cube) {
  const Vector3& p = point[static_cast<std::size_t>(i)];
  secondFloor.push_back(LayCube(cube.gameObject(), cube));
  Tweens::Move(cube.transform(), Vector3(p.x, p.y + HeightBlock + HeightBlock * static_cast<float>(floorCount()), p.z),
               0.3f)
      .SetEase(ease);
  events.cubeLaid.Invoke(cube.indexPos, true);
  AddCoins(1);
}

void Board::FinishDrop(Figure& figure) {
  GameObject* root = &figure.gameObject();
  if (FigureSpawner* spawner = FigureSpawner::Instance.get()) spawner->Plant(root);
  ClearMarkers(shownTutorialHands);
  isPlantFigure = false;
  Destroy(root);
  // The figure is gone: nothing is held any more, so a later press cannot move it.
  if (InputController::SelectedFigured.get() == &figure) InputController::SelectedFigured = nullptr;
}

}  // namespace sky

/*
 * Lays a single cube straight onto a board cell and keeps the helper cubes in front of next-floor
 * cubes up to date. The cell's taken bit picks the floor, then the cube enters both the core state
 * and that floor's list. The two must agree, because the line search tests the bits and gathers
 * its cubes from the lists.
 */
#include <algorithm>
#include <array>

#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace sky {
namespace {

constexpr std::array<float, 9> kHelperColumns = {-4, -3, -2, -1, 0, 1, 2, 3, 4};

// A column outside 0 to 8 gives 0, the same x as the middle column 4.
float HelperColumnX(int column) {
  return column >= 0 && column < static_cast<int>(kHelperColumns.size()) ? kHelperColumns[static_cast<std::size_t>(column)]
                                                                          : 0.f;
}

void GiveMaterial(Cube& cube, const std::shared_ptr<Material>& mt) {
  if (!mt) return;
  if (auto* renderer = cube.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(mt);
}

}  // namespace

void Board::AutoPlant(Vector3 point, const Template& preffab, std::shared_ptr<Material> mt,
                                     bool isInvisible, std::optional<int> idMaterial) {
  Ref<GameObject> gm;
  if (!preffab || !getTargetLocation(point, gm, false)) return;
  PlantAt(CellOf(point), preffab, std::move(mt), isInvisible, idMaterial);
}

void Board::PlantAt(IntPair cell, const Template& preffab, std::shared_ptr<Material> mt, bool isInvisible,
                    std::optional<int> idMaterial) {
  if (!preffab || !IsOnBoard(cell.x, cell.y)) return;
  const Vector3 centre = CellCentre(cell.x, cell.y);
  const CellKey key{static_cast<float>(cell.x), static_cast<float>(cell.y)};
  // Read before StandCube takes the cell, since the height, the event and the coins depend on it.
  // Two calls on one empty cell lay the first cube below for 2 coins and the second on top for 1.
  const bool nextFloor = state_.cells.taken.test(rules_.IndexOf(cell.x, cell.y));

  GameObject* object = Instantiate(preffab, Vector3(centre.x, nextFloor ? NextFloorHeight() : CurrentFloorHeight(), centre.z),
                                   IdentityRotation());
  if (!object) return;
  Figure* figure = object->GetComponent<Figure>();
  Cube* c = figure && !figure->Cubes.empty() ? figure->Cubes.front().get() : nullptr;
  if (!c) {
    if (isTutorial) shownTutorialHands.emplace_back(object);
    return;
  }
  GiveMaterial(*c, mt);
  // StandCube passes IdMaterial to the core and finds the cell through indexPos, so both are set
  // before it runs.
  if (idMaterial) c->IdMaterial = *idMaterial;
  c->indexPos = key;
  StandCube(*c, isInvisible);
  // The cube leaves the figure's object first, so that destroying the object does not take the
  // cube along.
  c->transform().SetParent(nullptr, true);
  Destroy(object);
  events.cubeLaid.Invoke(key, nextFloor);
  AddCoins(nextFloor ? 1 : 2);
  CheckFullLine();
}

void Board::StandCube(Cube& cube, bool hidden) {
  const int cell = CellIndex(cube.indexPos);
  if (cell < 0) return;
  const IntPair at = CellOfIndex(cell);
  // The floor has to be decided before PlantCube, which takes the cell.
  const bool nextFloor = state_.cells.taken.test(cell);
  core::PlantCube(rules_, state_, at.x, at.y, cube.IdMaterial);
  if (nextFloor) {
    secondFloor.push_back(PlacedCube{&cube.gameObject(), &cube});
    if (Cube* below = CurrentFloorCubeAt(at.x, at.y)) below->isUp = true;
  } else {
    cube.isUp = false;
    firstFloor.push_back(PlacedCube{&cube.gameObject(), &cube});
  }
  cube.isPlant = true;
  if (hidden) {
    // CheckFloorInUp rewrites isUp of current-floor cubes from the covered bits, so setting the
    // flag alone would not last.
    state_.cells.covered.set(cell);
    cube.isUp = true;
    cube.gameObject().SetActive(false);
  }
}

void Board::CheckPlantSecondFloorObject() {
  // HelperCube cubes stand in the columns of the 9 by 9 board only.
  if (countBlock != 9) return;
  if (isRatingGame && countBlock == 7) return;
  if (InputController::Instance && InputController::Instance->is7X7) return;

  // Removal: a helper goes once the cell it stands in is taken. Collected first, removed after the walk.
  std::vector<std::size_t> gone;
  for (std::size_t h = 0; h < Helpers.size(); ++h) {
    // A helper's pos holds the cell of the cube behind it, one row lower than its own: pos (3, 4)
    // means it stands in (3, 5).
    const int hx = static_cast<int>(Helpers[h].pos.x);
    const int hz = static_cast<int>(Helpers[h].pos.y) + 1;
    if (IsOnBoard(hx, hz) && state_.cells.taken.test(rules_.IndexOf(hx, hz))) gone.push_back(h);
  }
  // Erasing from the highest index down keeps the remaining collected indices valid.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    if (Helpers[*it].ObjectCube) Destroy(Helpers[*it].ObjectCube.get());
    Helpers.erase(Helpers.begin() + static_cast<std::ptrdiff_t>(*it));
  }

  // Creation: a free cell in front of a next-floor cube raises one helper.
  for (int row = 0; row < countBlock; ++row)
    for (int column = 0; column < countBlock; ++column) {
      if (state_.cells.taken.test(rules_.IndexOf(column, row))) continue;
      const CellKey behind{static_cast<float>(column), static_cast<float>(row - 1)};
      // Row 0 has no cell behind it, so the row test must come before the lookup.
      const bool carried = row > 0 && state_.cells.upper.test(rules_.IndexOf(column, row - 1));
      const bool shown =
          std::any_of(Helpers.begin(), Helpers.end(), [&](const HelperCube& h) { return h.pos == behind; });
      if (!carried || shown || !invisibleHelperCube) continue;
      GameObject* helper = Instantiate(invisibleHelperCube);
      const float y = CurrentFloorHeight();
      // For cell (3, 5) this gives x = -1 and z = 5 + 1 - 9 - 0.5 = -3.5; the helper starts 3
      // below the floor's height and rises to it.
      helper->transform().SetPosition(Vector3(HelperColumnX(column), y - 3.0f,
                                              static_cast<float>(row + 1 - countBlock) - 0.5f));
      Tweens::MoveY(helper->transform(), y, 1.f);
      Helpers.push_back(HelperCube{helper, behind});
    }
}

}  // namespace sky

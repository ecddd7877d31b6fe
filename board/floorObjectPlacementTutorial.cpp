#include <algorithm>

#include "board/InputController.h"
#include "board/floorObjectPlacement.h"
#include "board/spawnFigure.h"
#include "economy/MaterilaLoading.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace sky {
namespace {

// The material id of the cubes mission 1 lays on every cell its pattern does not mention.
constexpr int kFillerMaterial = 1;

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& o : objects)
    if (o) o->SetActive(active);
}

}  // namespace

void floorObjectPlacement::Tutorial_1() { PrepareTutorialBoard(Tutoria_1Set, true); }

void floorObjectPlacement::Tutorial_2() { ++countTutorial; }

void floorObjectPlacement::Tutorial_3() { PrepareTutorialBoard(Tutoria_3Set, false); }

// Every cell of the board, column by column, gets what the first record of its cell asks for. Records are matched by
// the cell their point falls in, so a pattern written as cell centres matches exactly as written.
void floorObjectPlacement::PrepareTutorialBoard(const std::vector<Tutorial>& set, bool fillUnrecorded) {
  ++countTutorial;
  for (int column = 0; column < countBlock; ++column)
    for (int row = 0; row < countBlock; ++row) {
      const Vector3 centre = CellCentre(column, row);
      const Vector3 point(centre.x, 0, centre.z);
      const auto record = std::find_if(set.begin(), set.end(), [&](const Tutorial& t) {
        return CellOf(t.position) == IntPair{column, row};
      });
      PlantTutorialCell(point, record == set.end() ? nullptr : &*record, fillUnrecorded);
    }
}

void floorObjectPlacement::PlantTutorialCell(Vector3 point, const Tutorial* record, bool fillUnrecorded) {
  if (!record) {
    if (fillUnrecorded)
      AutoPlant(point, prefabLoad, MaterilaLoading::EquippedMaterial(kFillerMaterial), false, kFillerMaterial);
    return;
  }
  // The marker is tested first: a marked cell that is also left open shows the marker and stays free.
  if (record->isPlantPreffabTutorial) {
    AutoPlant(point, preffabTutorial, nullptr, true);
  } else if (record->isReturn) {
    return;
  } else if (record->isInvisible) {
    AutoPlant(point, prefabLoad, nullptr, true, record->IdMaterial);
  } else {
    // A material id the equipped set lacks still lays the cube, in the template's material: a missing cube would
    // change the lesson's lines.
    AutoPlant(point, prefabLoad, MaterilaLoading::EquippedMaterial(record->IdMaterial), false, record->IdMaterial);
  }
}

void floorObjectPlacement::DisableTutorial() {
  isTutorial = false;
  SetAllActive(DisableTutorialGameObjects, true);
  SetAllActive(EnableTutorialGameObjects, false);
  ClearMarkers(TutorialsPreffab);
  spawnFigure* spawner = spawnFigure::Instance.get();
  if (!spawner) return;
  // A scripted deal still due from the last laid tutorial figure would deal a second set over the new one.
  Tweens::Kill(*spawner);
  for (const Ref<GameObject>& offered : spawner->Spawnfigures) {
    if (!offered) continue;
    if (Figured* held = InputController::SelectedFigured.get(); held && &held->gameObject() == offered.get())
      InputController::SelectedFigured = nullptr;
    Destroy(offered.get());
  }
  spawner->Spawnfigures.clear();
  // The prepared board is nearly full: if none of the new figures fits anywhere, the game must be able to end.
  spawner->Spawn(true);
}

void floorObjectPlacement::ClearedTutorial() {
  if (countTutorial > 1) return;
  ContinueReward();
  for (auto& column : usedSpace) std::fill(column.begin(), column.end(), 0);
  for (auto& column : usedSpaceSecondFloor) std::fill(column.begin(), column.end(), 1);
  for (const Floor& f : firsFloor) {
    if (f.cube) dict.erase(f.cube->indexPos);
    if (f.objectCube) Destroy(f.objectCube.get());
  }
  for (const Floor& f : deletedFloor)
    if (f.objectCube) Destroy(f.objectCube.get());
  deletedFloor.clear();
  firsFloor.clear();
}

}  // namespace sky

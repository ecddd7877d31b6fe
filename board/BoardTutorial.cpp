#include <algorithm>

#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/SceneManager.h"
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

void Board::Tutorial_1() { PrepareTutorialBoard(tutorialSet1, true); }

void Board::Tutorial_2() { ++countTutorial; }

void Board::Tutorial_3() { PrepareTutorialBoard(tutorialSet3, false); }

// Every cell of the board, column by column, gets what the first record of its cell asks for. Records are matched by
// the cell their point falls in, so a pattern written as cell centres matches exactly as written.
void Board::PrepareTutorialBoard(const std::vector<Tutorial>& set, bool fillUnrecorded) {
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

void Board::PlantTutorialCell(Vector3 point, const Tutorial* record, bool fillUnrecorded) {
  if (!record) {
    if (fillUnrecorded)
      AutoPlant(point, prefabLoad, EquippedMaterial(kFillerMaterial), false, kFillerMaterial);
    return;
  }
  // The marker is tested first: a marked cell that is also left open shows the marker and stays free.
  if (record->isPlantPreffabTutorial) {
    AutoPlant(point, tutorialHand, nullptr, true);
  } else if (record->isReturn) {
    return;
  } else if (record->isInvisible) {
    AutoPlant(point, prefabLoad, nullptr, true, record->IdMaterial);
  } else {
    // A material id the equipped set lacks still lays the cube, in the template's material: a missing cube would
    // change the lesson's lines.
    AutoPlant(point, prefabLoad, EquippedMaterial(record->IdMaterial), false, record->IdMaterial);
  }
}

// Skipping ends the lesson as finishing it does: it is recorded as done, and play starts on a fresh board of this
// scene rather than on the lesson's nearly full one (the lesson is never saved, so the scene loads again as new).
void Board::DisableTutorial() {
  GameStore::SetBool(Keys::isTutorial, true);
  isTutorial = false;
  SetAllActive(DisableTutorialGameObjects, true);
  SetAllActive(EnableTutorialGameObjects, false);
  ClearMarkers(shownTutorialHands);
  if (FigureSpawner* spawner = FigureSpawner::Instance.get()) {
    // A scripted deal still due from the last laid tutorial figure must not deal into the last frame of the lesson.
    Tweens::Kill(*spawner);
    for (const Ref<GameObject>& offered : spawner->Spawnfigures)
      if (Figure* held = InputController::SelectedFigured.get(); held && offered && &held->gameObject() == offered.get())
        InputController::SelectedFigured = nullptr;
  }
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void Board::ClearedTutorial() {
  if (countTutorial > 1) return;
  ContinueReward();
  // The current floor is emptied; the completed floors stay.
  const int floors = state_.floors;
  const long long coins = state_.coins;
  state_ = core::BoardState{};
  state_.floors = floors;
  state_.coins = coins;
  for (const PlacedCube& f : firstFloor)
    if (f.objectCube) Destroy(f.objectCube.get());
  for (const PlacedCube& f : deletedFloor)
    if (f.objectCube) Destroy(f.objectCube.get());
  deletedFloor.clear();
  firstFloor.clear();
}

}  // namespace sky

#include <algorithm>
#include <utility>

#include "board/InputController.h"
#include "board/HeightRuler.h"
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace sky {
namespace {

// The look changes of the line sweeps under way.
constexpr const char* kLineSweepTag = "LineSweep";

// Counts a running line animation for as long as its routine lives, however it ends.
class RunningCount {
 public:
  explicit RunningCount(int& count) : count_(count) { ++count_; }
  ~RunningCount() { --count_; }
  RunningCount(const RunningCount&) = delete;
  RunningCount& operator=(const RunningCount&) = delete;

 private:
  int& count_;
};

void ShowAsFullLine(GameObject& object, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  if (auto* filter = object.GetComponent<MeshFilter>(); filter && mesh) filter->SetSharedMesh(mesh);
  if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace

// What one line animation shares with the delayed steps of its sweep.
struct Board::LineSweep {
  bool soundPending = false;
  int changed = 0;
};

// The cubes standing on the line's cells, cell by cell in index order (along a row by column, down a column by row).
std::vector<Ref<GameObject>> Board::CubesOfLine(core::CellBits line, bool onNextFloor) const {
  std::vector<std::pair<int, GameObject*>> found;
  for (const PlacedCube& f : onNextFloor ? secondFloor : firstFloor)
    if (Cube* c = f.cube.get())
      if (const int cell = CellIndex(c->indexPos); cell >= 0 && line.test(cell))
        found.emplace_back(cell, &c->gameObject());
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Ref<GameObject>> cubes;
  cubes.reserve(found.size());
  for (const auto& [cell, object] : found) cubes.emplace_back(object);
  return cubes;
}

// The core's line search, row by row and then column by column: every full line is swept (or, in a rebuild, marked at
// once). A floor completed by a line of the search changes the cells the rest of it looks at, so each line is tested
// on the cells as they stand.
void Board::CheckFullLine() {
  bool found = false;
  auto search = [&](bool rows) {
    for (int line = 0; line < rules_.side(); ++line) {
      const core::CellBits cells = rows ? rules_.rowCells(line) : rules_.columnCells(line);
      // The tutorial's second step counts the rows of the next floor.
      const bool onNextFloor = rows && inTutorialStep(2);
      const core::CellBits taken = onNextFloor ? state_.cells.upper : state_.cells.taken;
      if (!(cells & ~taken).none()) continue;
      std::vector<Ref<GameObject>> cubes = CubesOfLine(cells, onNextFloor);
      if (isRebuildingBoard) {
        if (!onNextFloor) state_.cells.fullLine |= cells;
        LoadBuildOrLoadSave(cubes);
      } else {
        StartCoroutine(animFullLine(std::move(cubes)));
        if (!onNextFloor) found = true;
      }
    }
  };
  search(true);
  search(false);
  if (!found) DetectLose();
}

void Board::MarkFullLine(Cube& cube) {
  cube.isFullLine = true;
  // Only a cube still standing on the current floor carries the core's mark (the line's floor may have completed).
  const int cell = CellIndex(cube.indexPos);
  if (cell < 0) return;
  if (const IntPair at = CellOfIndex(cell); CurrentFloorCubeAt(at.x, at.y) == &cube) state_.cells.fullLine.set(cell);
}

Routine Board::animFullLine(std::vector<Ref<GameObject>> line) {
  if (isRebuildingBoard) co_return;
  RunningCount running(runningLineAnimations_);
  isEndAnim = false;
  auto sweep = std::make_shared<LineSweep>();
  co_await Wait(0.5f);
  sweep->soundPending = true;
  const GameObject* firstCube = line.empty() ? nullptr : line.front().get();
  const GameObject* lastCube = line.empty() ? nullptr : line.back().get();
  const Vector3 first = firstCube ? firstCube->transform().position() : Vector3(0);
  const Vector3 last = lastCube ? lastCube->transform().position() : first;
  for (std::size_t i = 0; i < line.size(); ++i) {
    GameObject* object = line[i].get();
    Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
    if (!cube) continue;
    if (!cube->isFullLine) {
      Ref<GameObject> target = object;
      Tweens::DelayedCall(
          static_cast<float>(i) * 0.075f,
          [this, target, sweep, first, last] {
            GameObject* o = target.get();
            if (!o) return;
            ShowAsFullLine(*o, modelCubeLine, fullLineMaterial);
            ++sweep->changed;
            if (sweep->soundPending) {
              events.lineCompleted.Invoke(first, last);
              sweep->soundPending = false;
            }
          },
          /*ignoreTimeScale=*/true)
          .SetTarget(*object)
          .SetId(kLineSweepTag);
    }
    MarkFullLine(*cube);
  }
  isEndAnim = true;
  co_await WaitUntil([this] { return isEndAnim; });
  StartCoroutine(CheckFloor());
}

// A rebuild's full line: its cells are marked in the core by the search, its cubes take the look at once.
void Board::LoadBuildOrLoadSave(const std::vector<Ref<GameObject>>& line) {
  for (const Ref<GameObject>& ref : line) {
    GameObject* object = ref.get();
    Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
    if (!cube) continue;
    if (!cube->isFullLine) ShowAsFullLine(*object, modelCubeLine, fullLineMaterial);
    cube->isFullLine = true;
  }
  StartCoroutine(CheckFloor());
}

Routine Board::CheckFloor() {
  if (isCheckingFloor) co_return;
  isCheckingFloor = true;
  const bool startedInRebuild = isRebuildingBoard;
  if (isCurrentFloorFull()) {
    GrowFloorBox();
    core::CountCompletedFloor(state_);
    events.floorCompleted.Invoke(floorCount(), isRebuildingBoard);
    // A line swept by the same drop may still be changing its cubes' look: it ends now, so that no cube of the
    // finished floor takes the full-line look after the block's.
    Tweens::Kill(kLineSweepTag, /*complete=*/true);
    TurnFloorIntoBlocks();
    if (!isRebuildingBoard || countTutorial == 1) co_await Wait(0.1f);
    ShiftFloors();
    if (HeightRuler* ruler = HeightRuler::Instance.get())
      ruler->GetHeightRuller(static_cast<float>(floorCount() * 4));
    RaiseView();
    CheckFullLine();
  }
  isDisableInput = false;
  isCheckingFloor = false;
  // A check made while the board is rebuilt leaves the lose test to the end of the rebuild.
  if (startedInRebuild) co_return;
  co_await Wait(1.f);
  DetectLose();
}

void Board::GrowFloorBox() {
  GameObject* box = floorBlock.get();
  if (!box) return;
  Transform& t = box->transform();
  const float side = static_cast<float>(countBlock) + 0.1f;
  const float sy = t.localScale().y;
  const float py = t.position().y;
  if (floorCount() == 0) {
    box->SetActive(true);
    t.SetLocalScale(Vector3(side, sy, side));
    return;
  }
  const bool is7X7 = InputController::Instance && InputController::Instance->is7X7;
  const Vector3 end(0, py + 0.75f, -4.5f);
  const Vector3 endScale(side, sy + 1.5f, side);
  if (!isRebuildingBoard && !isTutorial && !isRatingGame && !is7X7) {
    t.SetLocalScale(Vector3(1, sy, 1));
    t.SetPosition(Vector3(-4, py + 0.75f, -8.5f));
    Tweens::Move(t, end, 0.8f);
    Tweens::Scale(t, endScale, 0.8f);
  } else {
    Tweens::Kill(t, /*complete=*/true);
    t.SetLocalScale(endScale);
    t.SetPosition(end);
  }
}

// What completing `count` floors of a rebuild leaves behind, without laying their cubes: the floor box grown and the
// view raised floor by floor (the same steps, so the same positions), the count and the ruler's steps. The cubes of
// those floors would be gone by the end of the rebuild anyway; no height is submitted, as the last floor does that.
void Board::SkipCompletedFloors(int count) {
  for (int floor = 0; floor < count; ++floor) {
    GrowFloorBox();
    core::CountCompletedFloor(state_);
    RaiseView();
  }
  if (HeightRuler* ruler = HeightRuler::Instance.get()) ruler->SkipSteps(count);
}

void Board::TurnFloorIntoBlocks() {
  auto toBlock = [this](const Ref<GameObject>& target) {
    GameObject* o = target.get();
    if (!o) return;
    if (auto* renderer = o->GetComponent<MeshRenderer>(); renderer && FloorMaterial)
      renderer->SetSharedMaterial(FloorMaterial);
    if (auto* filter = o->GetComponent<MeshFilter>(); filter && modelCube) filter->SetSharedMesh(modelCube);
    o->transform().SetEulerAngles(Vector3(-90, 0, 0));
    o->transform().SetLocalScale(Vector3(1, 1, HeightBlock));
  };
  for (const PlacedCube& f : firstFloor) {
    Cube* cube = f.cube.get();
    GameObject* object = f.objectCube.get();
    if (!cube || !object) continue;
    Ref<GameObject> target = object;
    // A rebuild shows nothing row by row: the blocks take their look at once.
    if (isRebuildingBoard) {
      toBlock(target);
      continue;
    }
    Tweens::DelayedCall(cube->indexPos.y * 0.1f, [toBlock, target] { toBlock(target); }, /*ignoreTimeScale=*/true)
        .SetTarget(*object);
  }
}

void Board::ShiftFloors() {
  // The floor two below goes now: switched off at once so its colliders leave the physics queries, since a rebuild
  // completes every saved floor within one frame and the destroys only happen at its end (otherwise each floor's
  // cubes would make every later placement ray of the rebuild dearer).
  for (const PlacedCube& f : deletedFloor)
    if (GameObject* cube = f.objectCube.get()) {
      cube->SetActive(false);
      Destroy(cube);
    }
  deletedFloor = std::move(firstFloor);
  firstFloor = std::move(secondFloor);
  secondFloor.clear();
  core::PromoteNextFloor(state_);
  for (const PlacedCube& f : firstFloor) {
    Cube* c = f.cube.get();
    if (!c) continue;
    c->isUp = false;
    c->isPlant = true;
  }
}

void Board::RaiseView() {
  const Vector3 rise(0, HeightBlock, 0);
  std::vector<Transform*> raised;
  if (Camera* camera = Camera::main.get()) raised.push_back(&camera->transform());
  if (GameObject* spawner = spawnerParent.get()) raised.push_back(&spawner->transform());
  if (!isRebuildingBoard) events.viewRising.Invoke();
  for (Transform* t : raised) {
    // A rise still under way ends first, so every completed floor lifts the view by one whole floor.
    Tweens::Kill(*t, /*complete=*/true);
    if (isRebuildingBoard)
      t->SetPosition(t->position() + rise);
    else
      Tweens::Move(*t, t->position() + rise, 2.f);
  }
}

void Board::CheckFloorInUp() {
  for (const PlacedCube& f : firstFloor)
    if (Cube* below = f.cube.get())
      if (const int cell = CellIndex(below->indexPos); cell >= 0) below->isUp = state_.cells.covered.test(cell);
}

}  // namespace sky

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

void Board::IndexLines() {
  const auto cells = static_cast<std::size_t>(countBlock * countBlock);
  auto fill = [&](std::vector<std::vector<Cube*>>& index, const std::vector<PlacedCube>& cubes) {
    index.resize(cells);
    for (auto& cell : index) cell.clear();
    for (const PlacedCube& f : cubes) {
      Cube* c = f.cube.get();
      if (!c) continue;
      const int cx = static_cast<int>(c->indexPos.x);
      const int cz = static_cast<int>(c->indexPos.y);
      if (static_cast<float>(cx) != c->indexPos.x || static_cast<float>(cz) != c->indexPos.y) continue;
      if (cx < 0 || cz < 0 || cx >= countBlock || cz >= countBlock) continue;
      index[static_cast<std::size_t>(cx * countBlock + cz)].push_back(c);
    }
  };
  fill(rowCells_, inTutorialStep(2) ? secondFloor : firstFloor);
  fill(columnCells_, firstFloor);
}

void Board::TakeFullLine(const std::vector<std::vector<Cube*>>& cells, int column, int row) {
  for (Cube* c : cells[static_cast<std::size_t>(column * countBlock + row)]) {
    fullLine.emplace_back(&c->gameObject());
    ++countLine;
  }
}

void Board::CheckFullLine() {
  bool found = false;
  unsigned indexed = floorGeneration_ + 1;
  auto search = [&](bool rows) {
    for (int line = 0; line < countBlock; ++line) {
      // A floor completed by a line of this search changes the cubes the rest of it looks at.
      if (indexed != floorGeneration_) {
        IndexLines();
        indexed = floorGeneration_;
      }
      fullLine.clear();
      countLine = 0;
      for (int cell = 0; cell < countBlock; ++cell)
        rows ? TakeFullLine(rowCells_, cell, line) : TakeFullLine(columnCells_, line, cell);
      if (countLine != countBlock) continue;
      if (isRebuildingBoard) {
        LoadBuildOrLoadSave();
      } else {
        StartCoroutine(animFullLine());
        if (!rows || !inTutorialStep(2)) found = true;
      }
    }
  };
  search(true);
  search(false);
  if (!found) DetectLose();
}

Routine Board::animFullLine() {
  if (isRebuildingBoard) co_return;
  RunningCount running(runningLineAnimations_);
  isEndAnim = false;
  const std::vector<Ref<GameObject>> line = fullLine;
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
    cube->isFree = true;
    cube->isFullLine = true;
  }
  isEndAnim = true;
  co_await WaitUntil([this] { return isEndAnim; });
  StartCoroutine(CheckFloor());
}

void Board::LoadBuildOrLoadSave() {
  const std::vector<Ref<GameObject>> line = fullLine;
  for (const Ref<GameObject>& ref : line) {
    GameObject* object = ref.get();
    Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
    if (!cube) continue;
    if (!cube->isFullLine) ShowAsFullLine(*object, modelCubeLine, fullLineMaterial);
    cube->isFree = true;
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
    ++CountFloor;
    events.floorCompleted.Invoke(CountFloor, isRebuildingBoard);
    // A line swept by the same drop may still be changing its cubes' look: it ends now, so that no cube of the
    // finished floor takes the full-line look after the block's.
    Tweens::Kill(kLineSweepTag, /*complete=*/true);
    TurnFloorIntoBlocks();
    if (!isRebuildingBoard || countTutorial == 1) co_await Wait(0.1f);
    ShiftFloors();
    if (HeightRuler* ruler = HeightRuler::Instance.get())
      ruler->GetHeightRuller(static_cast<float>(CountFloor * 4));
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
  if (CountFloor == 0) {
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
    ++CountFloor;
    RaiseView();
  }
  if (HeightRuler* ruler = HeightRuler::Instance.get()) ruler->SkipSteps(count);
  ++floorGeneration_;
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
  dict.clear();
  for (auto& column : usedSpace) std::fill(column.begin(), column.end(), 0);
  for (const PlacedCube& f : firstFloor) {
    Cube* c = f.cube.get();
    if (!c) continue;
    dict.try_emplace(c->indexPos, CellOccupant{nullptr, 0, true, true});
    c->isUp = false;
    c->isPlant = true;
    c->isFree = true;
    const int cx = static_cast<int>(c->indexPos.x);
    const int cz = static_cast<int>(c->indexPos.y);
    if (IsOnBoard(cx, cz)) usedSpace[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cz)] = 1;
  }
  ++floorGeneration_;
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
  for (const PlacedCube& f : firstFloor) {
    Cube* below = f.cube.get();
    if (!below || below->isUp) continue;
    for (const PlacedCube& s : secondFloor)
      if (Cube* top = s.cube.get(); top && top->indexPos == below->indexPos) {
        below->isUp = true;
        break;
      }
  }
}

}  // namespace sky

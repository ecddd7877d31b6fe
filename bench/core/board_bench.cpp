// The board's per-frame work: the pass of a held figure over a nearly full board and the line search, on the
// ground floor and at a tower of 1000 completed floors (built through the rebuild path); the cost must not grow with
// the height.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "board/AutoBuild.h"
#include "board/Figured.h"
#include "board/InputController.h"
#include "board/floorObjectPlacement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace sky {
namespace {

GameObject* OneCube() {
  GameObject* root = NewObject("Figure");
  NewObject("Cube", &root->transform())->AddComponent<Cube>();
  root->AddComponent<Figured>();
  return root;
}

// A 9 by 9 board, grid 1, centred on x = 0, z = -4.5, raised to `floors` completed floors.
class BoardScene {
 public:
  explicit BoardScene(int floors) {
    Debug::SetEchoToStderr(false);
    engine.emplace();
    engine->BeginCreation();
    GameObject* surface = engine->CreateObject("Board");
    surface->transform().SetPosition(Vector3(0, -1.7f, -4.5f));
    surface->AddComponent<BoxCollider>().size = Vector3(1, 0.01f, 1);
    board = &surface->AddComponent<floorObjectPlacement>();
    board->grid = 1;
    board->countBlock = 9;
    board->HeightBlock = 1.5f;
    board->placementBounds = Bounds{Vector3(0, -1.7f, -4.5f), Vector3(9, 0.1f, 9)};
    board->prefabOK = [] { return NewObject("Marker"); };
    board->prefabLoad = OneCube;
    auto& build = surface->AddComponent<AutoBuild>();
    build.floorObject = board;
    build.preffabCube = OneCube;
    engine->EndCreation();
    engine->Frame(1 / 60.0);
    board->BeginRebuild();
    for (int i = 0; i < floors; ++i) build.BuildFloor(true);
    board->EndRebuild();
    Settle();
  }
  ~BoardScene() { InputController::SelectedFigured = nullptr; }

  // Rows 0 to 7 full (full-line cubes after the sweep), row 8 empty.
  void FillEightRows() {
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 9; ++column) Plant(column, row);
    Settle();
  }
  // Every cell but the diagonal: no full line anywhere.
  void FillAllButDiagonal() {
    for (int row = 0; row < 9; ++row)
      for (int column = 0; column < 9; ++column)
        if (row != column) Plant(column, row);
    Settle();
  }
  void Plant(int column, int row) {
    const Vector3 c = board->CellCentre(column, row);
    board->AutoPlant(Vector3(c.x, 3, c.z), board->prefabLoad, nullptr, false);
  }
  void Settle() {
    for (int i = 0; i < 180; ++i) engine->Frame(1 / 60.0);
  }
  // A held L of four cubes over full-line cubes of rows 2 and 3.
  std::vector<Vector3> HoldFigure() {
    GameObject* root = NewObject("Held");
    for (IntPair o : {IntPair{0, 0}, IntPair{1, 0}, IntPair{2, 0}, IntPair{0, 1}}) {
      GameObject* cube = NewObject("Cube", &root->transform());
      cube->transform().SetLocalPosition(Vector3(static_cast<float>(o.x), 0, static_cast<float>(o.y)));
      cube->AddComponent<Cube>();
    }
    Figured& figure = root->AddComponent<Figured>();
    const Vector3 c = board->CellCentre(3, 2);
    root->transform().SetPosition(Vector3(c.x, 1.5f * static_cast<float>(board->CountFloor) + 2.5f, c.z));
    InputController::PickUp(figure);
    std::vector<Vector3> points;
    for (const Ref<Cube>& cube : figure.Cubes) points.push_back(cube->transform().position());
    return points;
  }

  std::optional<Engine> engine;
  floorObjectPlacement* board = nullptr;
};

void BM_HeldFigurePass(benchmark::State& state) {
  BoardScene scene(static_cast<int>(state.range(0)));
  scene.FillEightRows();
  const std::vector<Vector3> points = scene.HoldFigure();
  int passes = 0;
  for (auto _ : state) {
    std::vector<Vector3> frame = points;
    scene.board->CheckAndPlant(frame, false);
    benchmark::DoNotOptimize(frame.data());
    if (++passes % 256 == 0) {
      state.PauseTiming();
      scene.engine->Frame(1 / 60.0);  // the markers of earlier passes go at the end of a frame
      state.ResumeTiming();
    }
  }
  state.counters["floor"] = scene.board->CountFloor;
}
BENCHMARK(BM_HeldFigurePass)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LineSearch(benchmark::State& state) {
  BoardScene scene(static_cast<int>(state.range(0)));
  scene.FillAllButDiagonal();
  for (auto _ : state) scene.board->CheckFullLine();
  state.counters["floor"] = scene.board->CountFloor;
}
BENCHMARK(BM_LineSearch)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

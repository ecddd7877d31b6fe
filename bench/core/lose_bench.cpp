// The lose test at its dearest: three offered figures that fit nowhere on a nearly full 9 by 9 board, so every figure
// is tried at every cell of both floors; on the ground floor and at a tower of 1000 completed floors (built through
// the rebuild path), whose height must not change the cost.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "board/AutoBuild.h"
#include "board/Figured.h"
#include "board/floorObjectPlacement.h"
#include "board/spawnFigure.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "persistence/Data_LoaderController.h"
#include "platform/physics/BoxCollider.h"

namespace sky {
namespace {

GameObject* FigureOf(const std::vector<IntPair>& offsets) {
  GameObject* root = NewObject("Figure");
  for (const IntPair& o : offsets) {
    GameObject* cube = NewObject("Cube", &root->transform());
    cube->transform().SetLocalPosition(Vector3(static_cast<float>(o.x), 0, static_cast<float>(o.y)));
    cube->AddComponent<Cube>().positionForDetectedLose = o;
  }
  root->AddComponent<Figured>();
  return root;
}

GameObject* OneCube() { return FigureOf({{0, 0}}); }

class LoseScene {
 public:
  explicit LoseScene(int floors) {
    Debug::SetEchoToStderr(false);
    engine.emplace();
    Data_LoaderController::SetBool("isTutorial", true);  // the tutorial is never lost
    engine->BeginCreation();
    engine->CreateObject("Spawner")->AddComponent<spawnFigure>();
    GameObject* surface = engine->CreateObject("Board");
    surface->transform().SetPosition(Vector3(0, -1.7f, -4.5f));
    surface->AddComponent<BoxCollider>().size = Vector3(1, 0.01f, 1);
    board = &surface->AddComponent<floorObjectPlacement>();
    board->grid = 1;
    board->countBlock = 9;
    board->HeightBlock = 1.5f;
    board->placementBounds = Bounds{Vector3(0, -1.7f, -4.5f), Vector3(9, 0.1f, 9)};
    board->prefabLoad = OneCube;
    auto& build = surface->AddComponent<AutoBuild>();
    build.floorObject = board;
    build.preffabCube = OneCube;
    engine->EndCreation();
    engine->Frame(1 / 60.0);
    board->BeginRebuild();
    for (int i = 0; i < floors; ++i) build.BuildFloor(true);
    // Every cell but the diagonal: no two free cells touch and no line is full, so nothing fits on either floor.
    for (int row = 0; row < 9; ++row)
      for (int column = 0; column < 9; ++column)
        if (row != column) Plant(column, row);
    board->EndRebuild();
    for (int i = 0; i < 120; ++i) engine->Frame(1 / 60.0);
    for (const auto& offsets : {std::vector<IntPair>{{0, 0}, {1, 0}, {2, 0}},
                                std::vector<IntPair>{{0, 0}, {0, 1}, {1, 1}},
                                std::vector<IntPair>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}})
      spawnFigure::Instance->Spawnfigures.emplace_back(Instantiate([&] { return FigureOf(offsets); }));
  }
  void Plant(int column, int row) {
    const Vector3 c = board->CellCentre(column, row);
    board->AutoPlant(Vector3(c.x, 3, c.z), board->prefabLoad, nullptr, false);
  }

  std::optional<Engine> engine;
  floorObjectPlacement* board = nullptr;
};

void BM_DetectLoseThreeFiguresNearlyFullBoard(benchmark::State& state) {
  LoseScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.board->isGameOver = false;  // each pass decides the loss afresh
    scene.board->DetectLose();
    benchmark::DoNotOptimize(scene.board->isGameOver);
  }
  if (!scene.board->isGameOver) state.SkipWithError("the board was expected to be lost");
  state.counters["floor"] = scene.board->CountFloor;
}
BENCHMARK(BM_DetectLoseThreeFiguresNearlyFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

#include <benchmark/benchmark.h>

#include <memory>

#include "art/meshes/GameMeshes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace sky {
namespace {

// The board at its fullest: 81 cubes on the current floor, 81 on the next floor and 81 floor blocks,
// in two cube materials, seen by the game's camera.
void BuildFullBoard() {
  art::RegisterGameMeshes();
  auto sand = std::make_shared<Material>("Sand", Color(0.93f, 0.78f, 0.52f));
  auto teal = std::make_shared<Material>("Teal", Color(0.25f, 0.68f, 0.72f));
  auto floor = std::make_shared<Material>("Floor", Color(0.62f, 0.5f, 0.4f));
  auto add = [](const char* mesh, const std::shared_ptr<Material>& m, Vector3 p) {
    GameObject* o = NewObject(mesh);
    o->transform().SetPosition(p);
    o->AddComponent<MeshFilter>(Mesh::Find(mesh));
    o->AddComponent<MeshRenderer>(m);
  };
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      const Vector3 cell{x - 4.f, 0, z - 4.f};
      add("FloorBlock", floor, cell + Vector3(0, -0.5f, 0));
      add("Cube", (x + z) % 2 ? sand : teal, cell + Vector3(0, 0.5f, 0));
      add("Cube", (x + z) % 2 ? teal : sand, cell + Vector3(0, 1.5f, 0));
    }
  GameObject* cam = NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 14, -11});
  cam->transform().LookAt({0, 0, 0.5f});
  cam->AddComponent<Camera>().fieldOfView = 45;
  NewObject("Sun")->AddComponent<Light>();
}

// One frame of the full board drawn off-screen at 1080 x 1920 (glFinish included). Counters: the frame's
// draw calls (goal: at most 12) and mesh instances.
void BM_FullBoardFrame1080x1920(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  auto renderer = OffscreenRenderer::Create();
  if (!renderer) {
    state.SkipWithError("no GL ES 3.0 context (run under xvfb-run)");
    return;
  }
  Engine engine;
  BuildFullBoard();
  renderer->Draw(engine, 1080, 1920);  // first frame uploads the meshes
  for (auto _ : state) renderer->Draw(engine, 1080, 1920);
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["meshInstances"] = renderer->stats().meshInstances;
  state.counters["glErrors"] = static_cast<double>(renderer->stats().glErrors);
}
BENCHMARK(BM_FullBoardFrame1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sky

// One rendered frame of the game's "RatingGame" scene in mid-game, drawn by the GL renderer off-screen at the
// window's default 540 x 960 (run under xvfb-run): two completed floors, full-line cubes, cubes on the next floor,
// the three offered figures, the line of three held over full-line cubes with its next-floor markers, and the game screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/RatingGameBoard.h"
#include "platform/core/Log.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace sky::bench {
namespace {

// Rows 0 to 3 full (full-line cubes), a few cubes of rows 4 to 7; the next floor on part of rows 0 and 1.
ResumedBoard MidGame() {
  return {2, [](int column, int row) { return row < 4 || (row < 8 && (column * 3 + row) % 4 == 0); },
          [](int column, int row) { return (row == 0 && column < 5) || (row == 1 && column > 5); }};
}

// Cubes laid through the board's direct planting, as a game in progress has them: on free cells of the current floor
// and on full-line cubes of row 2 (the next floor), in several materials.
std::string AutoplantedCubes() {
  std::string script;
  for (const char* cell : {"2 5 2", "3 5 3", "4 6 4", "5 7 5", "0 2 2", "1 2 3", "2 2 4"})
    script += std::string("autoplant ") + cell + "\n";
  return script + "wait 2\n";  // the line sweeps and their tweens are over
}

void BM_RatingGameMidGameFrame540x960(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  auto renderer = OffscreenRenderer::Create();
  if (!renderer) {
    state.SkipWithError("no GL ES 3.0 context (run under xvfb-run)");
    return;
  }
  RatingGameBoard scene(MidGame(), "L0 Square2 Line3H");
  if (!scene.error().empty() || !scene.Run(AutoplantedCubes()) || !scene.HoldOver(2, 4, 3)) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  Engine& engine = Engine::Current();
  // The first frame uploads meshes, textures and glyphs; SKYLOFT_BENCH_FRAME_PNG=FILE keeps it to look at.
  const RgbaImage first = renderer->Render(engine, 540, 960);
  if (const char* path = std::getenv("SKYLOFT_BENCH_FRAME_PNG")) WritePng(first, path);
  for (auto _ : state) renderer->Draw(engine, 540, 960);
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["meshBatches"] = renderer->stats().meshBatches;
  state.counters["meshInstances"] = renderer->stats().meshInstances;
  state.counters["uiQuads"] = renderer->stats().uiQuads;
  state.counters["glErrors"] = static_cast<double>(renderer->stats().glErrors);
  state.counters["floor"] = scene.board().floorCount();
  state.counters["nextFloorMarkers"] = static_cast<double>(scene.board().nextFloorMarkers().size());
  state.counters["nextFloorCubes"] = static_cast<double>(scene.board().secondFloor.size());
}
BENCHMARK(BM_RatingGameMidGameFrame540x960)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sky::bench

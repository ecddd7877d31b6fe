// Whole frames of the three scenes a player spends most time in, at the window's default 540 x 960 and drawn by the GL
// renderer off-screen (run under xvfb-run; pin the cores with taskset for figures that compare): the main menu, the
// rating game with a figure held over the board, and a level with its sphere turning under the tower. A frame is the
// engine's frame (input, components, routines, tweens, end of frame) and the drawing up to glFinish. Counters: the
// 50th and 99th percentile of the frame and of its game logic alone over every measured frame, the renderer's draw
// calls and mesh instances of the last frame and the most draw calls of any measured frame (drawCallsMost);
// cpu_ms_per_frame is the process's CPU time (the renderer's threads included) over the measured frames, the figure
// least disturbed by other work on the machine.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatingGameBoard.h"
#include "bench/support/ScriptedGame.h"
#include "board/InputController.h"
#include "platform/core/Log.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "world/RotateController.h"

namespace sky::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 720;

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

// Runs frames of `engine` through `frame` (one engine frame) and draws each; the benchmark's time is the whole frame.
template <class Step>
void MeasureFrames(benchmark::State& state, Engine& engine, OffscreenRenderer& renderer, Step frame,
                   const char* pictureVariable) {
  using Clock = std::chrono::steady_clock;
  const RgbaImage first = renderer.Render(engine, kWidth, kHeight);  // uploads meshes, textures and glyphs
  if (const char* path = std::getenv(pictureVariable)) WritePng(first, path);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    frame();
    renderer.Draw(engine, kWidth, kHeight);
  }
  std::vector<double> frames, logic;
  int mostDrawCalls = 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    const auto logicEnd = Clock::now();
    renderer.Draw(engine, kWidth, kHeight);
    const auto end = Clock::now();
    mostDrawCalls = std::max(mostDrawCalls, renderer.stats().drawCalls);
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
    logic.push_back(std::chrono::duration<double, std::micro>(logicEnd - start).count());
  }
  state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(frames.size());
  state.counters["p50_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["logic_p50_us"] = Percentile(logic, 0.5);
  state.counters["logic_p99_us"] = Percentile(logic, 0.99);
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["drawCallsMost"] = mostDrawCalls;
  state.counters["meshBatches"] = renderer.stats().meshBatches;
  state.counters["meshInstances"] = renderer.stats().meshInstances;
  state.counters["uiQuads"] = renderer.stats().uiQuads;
  state.counters["culledInstances"] = renderer.stats().culledInstances;
  state.counters["textureUploads"] = renderer.stats().textureUploads;
  state.counters["glErrors"] = static_cast<double>(renderer.stats().glErrors);
}

std::unique_ptr<OffscreenRenderer> MakeRenderer(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  auto renderer = OffscreenRenderer::Create();
  if (!renderer) state.SkipWithError("no GL ES 3.0 context (run under xvfb-run)");
  return renderer;
}

// The main menu with every landmark of the first country built, the day's reward claimed.
void BM_MenuFrame(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  ScriptedGame game;
  std::string script = "set bool isTutorial true\n";
  for (int build = 1; build <= 9; ++build) script += "set bool OpenBuildID_" + std::to_string(build) + "LevelID_1 true\n";
  if (!game.Run(script + "start Main\nframes 3\ntap DailyRewardClaim\nwait 2\ntap DailyRewardPrizeOk\nwait 2\ntap DailyRewardClose\nwait 2\n")) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  MeasureFrames(state, game.engine(), *renderer, [&] { game.headless().RunFrames(1); }, "SKYLOFT_BENCH_MENU_PNG");
}
BENCHMARK(BM_MenuFrame)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// Scene after scene (rating game, level, menu), each drawn once: the texture atlas must stay the same size however
// long a session runs. Counter: its pages at the end.
void BM_SceneSwitches(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  ScriptedGame game;
  if (!game.Run("set bool isTutorial true\nstart Main\nframes 2\n")) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  for (auto _ : state)
    for (const char* scene : {"RatingGame", "Russia", "Main"}) {
      if (!game.Run(std::string("load ") + scene + "\nframes 2\n")) break;
      renderer->Draw(game.engine(), kWidth, kHeight);
    }
  if (!game.error().empty()) state.SkipWithError(game.error().c_str());
  state.counters["atlasPages"] = renderer->stats().atlasPages;
}
BENCHMARK(BM_SceneSwitches)->Iterations(20)->Unit(benchmark::kMillisecond);

// Rows 0 to 3 full (full-line cubes), a few cubes of rows 4 to 7; the next floor on part of rows 0 and 1; the line of
// three held over full-line cubes, its next-floor markers shown.
void BM_RatingGameHeldFigureFrame(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  const ResumedBoard midGame{2, [](int column, int row) { return row < 4 || (row < 8 && (column * 3 + row) % 4 == 0); },
                             [](int column, int row) { return (row == 0 && column < 5) || (row == 1 && column > 5); }};
  RatingGameBoard scene(midGame, "L0 Square2 Line3H");
  if (!scene.error().empty() || !scene.Run("autoplant 2 5 2\nautoplant 3 5 3\nautoplant 0 2 2\nwait 2\n") ||
      !scene.HoldOver(2, 4, 3)) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  MeasureFrames(state, Engine::Current(), *renderer, [&] { scene.Frames(1); }, "SKYLOFT_BENCH_RATING_PNG");
  if (!InputController::SelectedFigured) state.SkipWithError("the figure was let go");
}
BENCHMARK(BM_RatingGameHeldFigureFrame)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// Russia's third landmark with the first two built: one floor completed on its tower, cubes of
// the next one laid, and the sphere kept turning under it at the pace of a floor's turn.
void BM_LevelSphereTurningFrame(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  ScriptedGame game;
  std::string script =
      "set bool isTutorial true\nstart\nset bool OpenBuildID_1LevelID_1 true\nset bool OpenBuildID_2LevelID_1 true\n"
      "load Russia\nframes 2\n";
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row)
      script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + " " +
                std::to_string(1 + (column * 9 + row) % 5) + "\n";
  script += "wait 1.5\nautoplant 0 0 1\nautoplant 1 0 2\nautoplant 5 5 1\nautoplant 6 6 3\nwait 3\n";
  if (!game.Run(script)) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  RotateController* rotate = game.engine().FindObjectOfType<RotateController>();
  if (!rotate || !rotate->SpheraMap) {
    state.SkipWithError("no sphere in the level");
    return;
  }
  Transform& sphere = rotate->SpheraMap->transform();
  MeasureFrames(
      state, game.engine(), *renderer,
      [&] {
        sphere.Rotate(Vector3(1, 0, 0), -0.25f);
        game.headless().RunFrames(1);
      },
      "SKYLOFT_BENCH_LEVEL_PNG");
}
BENCHMARK(BM_LevelSphereTurningFrame)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky::bench

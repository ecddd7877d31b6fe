// The board's per-frame work in the game's "RatingGame" scene, resumed at tower height 1 and at 1000 completed floors
// (rebuilt through the board's own Load): the pass of a held figure with its previews, the line search, and the whole
// frame while a figure is held. The cost must not grow with the height.
#include <benchmark/benchmark.h>

#include "bench/support/RatingGameBoard.h"
#include "bench/support/ScriptedGame.h"
#include "board/InputController.h"

namespace sky::bench {
namespace {

// Rows 0 to 7 full (full-line cubes), row 8 empty; four next-floor cubes on row 0.
ResumedBoard CarryingBoard(int floors) {
  return {floors, [](int, int row) { return row < 8; }, [](int column, int row) { return row == 0 && column < 4; }};
}

// An L of four cubes carried over the uncovered full-line cubes of rows 2 to 4: its markers stand on the next floor.
bool HoldOverFullLines(RatingGameBoard& scene, benchmark::State& state) {
  if (scene.error().empty() && scene.HoldOver(0, 3, 2)) {
    InputController::Instance->Update();
    const std::size_t cubes = InputController::SelectedFigured ? InputController::SelectedFigured->Cubes.size() : 0;
    if (cubes > 1 && scene.board().nextFloorMarkers().size() == cubes) return true;
    state.SkipWithError("the held figure shows no next-floor markers");
    return false;
  }
  state.SkipWithError(scene.error().c_str());
  return false;
}

// One hold frame of the input step: the held figure follows the pointer and the board refreshes its cells and
// previews (CheckAndPlant). The markers it replaces go at the end of a frame, run between batches.
void BM_HeldFigurePass(benchmark::State& state) {
  RatingGameBoard scene(CarryingBoard(static_cast<int>(state.range(0))), "L0 Square2 Line3H");
  if (!HoldOverFullLines(scene, state)) return;
  InputController& input = *InputController::Instance;
  int passes = 0;
  for (auto _ : state) {
    input.Update();
    if (++passes % 64 == 0) {
      state.PauseTiming();
      scene.Frames(1);
      state.ResumeTiming();
    }
  }
  state.counters["floor"] = scene.board().floorCount();
}
BENCHMARK(BM_HeldFigurePass)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The whole headless frame of the scene while the figure is held over the board (every component, routine and tween).
void BM_HeldFigureFrame(benchmark::State& state) {
  RatingGameBoard scene(CarryingBoard(static_cast<int>(state.range(0))), "L0 Square2 Line3H");
  if (!HoldOverFullLines(scene, state)) return;
  for (auto _ : state) scene.Frames(1);
  if (!InputController::SelectedFigured) state.SkipWithError("the figure was let go");
  state.counters["floor"] = scene.board().floorCount();
}
BENCHMARK(BM_HeldFigureFrame)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The line search after a drop on a board with every cell but the diagonal taken (no line full); the lose test that
// ends it finds a single cube offered and stops at once.
void BM_LineSearch(benchmark::State& state) {
  const ResumedBoard resumed{static_cast<int>(state.range(0)), [](int column, int row) { return column != row; }, {}};
  RatingGameBoard scene(resumed, "Single Single Single");
  if (!scene.error().empty()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  Board& board = scene.board();
  for (auto _ : state) board.CheckFullLine();
  if (board.isFloorCheckRunning() || !board.isSettled()) state.SkipWithError("the search found a full line");
  state.counters["floor"] = board.floorCount();
}
BENCHMARK(BM_LineSearch)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A rating game started from the menu: the scene's build, its cube looks (textures included) and its first frame,
// then back to the menu.
void BM_RatingGameStart(benchmark::State& state) {
  ScriptedGame game;
  if (!game.Run("set bool isTutorial true\nstart Main\nframes 2\n")) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  for (auto _ : state) {
    if (!game.Run("load RatingGame\nframes 1\n")) break;
    state.PauseTiming();
    game.Run("load Main\nframes 1\n");
    state.ResumeTiming();
  }
  if (!game.error().empty()) state.SkipWithError(game.error().c_str());
}
BENCHMARK(BM_RatingGameStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky::bench

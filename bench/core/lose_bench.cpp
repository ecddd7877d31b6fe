// The lose test at its dearest in the game's "RatingGame" scene, resumed at tower height 1 and at 1000 completed floors
// (rebuilt through the board's own Load), whose height must not change the cost.
#include <benchmark/benchmark.h>

#include "bench/support/RatingGameBoard.h"

namespace sky::bench {
namespace {

// Every cell taken but the diagonal of rows 0 to 7, so no two free cells touch; row 8 and column 8 are full lines,
// and the next floor covers column 8's rows 0 to 3. The square and the T fit nowhere on either floor; the vertical
// line of three fits only on the next floor, at column 8 from row 4, close to the end of the search.
ResumedBoard NearlyFullBoard(int floors) {
  return {floors, [](int column, int row) { return row == 8 || column != row; },
          [](int column, int row) { return column == 8 && row < 4; }};
}

void BM_DetectLoseThreeFiguresNearlyFullBoard(benchmark::State& state) {
  RatingGameBoard scene(NearlyFullBoard(static_cast<int>(state.range(0))), "Square2 T0 Line3V");
  if (!scene.error().empty()) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  Board& board = scene.board();
  const int before = board.loseTestsRun();
  for (auto _ : state) {
    board.DetectLose();
    benchmark::DoNotOptimize(board.isGameOver);
  }
  if (board.isGameOver) state.SkipWithError("the board was lost: the last figure was expected to fit");
  if (board.loseTestsRun() == before) state.SkipWithError("no lose test ran");
  state.counters["floor"] = board.floorCount();
  state.counters["nextFloorCubes"] = static_cast<double>(board.secondFloor.size());
}
BENCHMARK(BM_DetectLoseThreeFiguresNearlyFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky::bench

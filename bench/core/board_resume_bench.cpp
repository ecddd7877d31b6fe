// Saving and resuming the board of the game's "RatingGame" scene with both floors in use, at tower height 1 and at
// 1000 completed floors: the board's own Save (records, codec, atomic file), the read of its file, and the whole
// resume (the scene loaded again and its board rebuilt through Load).
#include <benchmark/benchmark.h>

#include "bench/support/RatingGameBoard.h"
#include "persistence/AutoSave.h"

namespace sky::bench {
namespace {

// Rows 0 to 7 full (full-line cubes), the next floor on rows 0 to 3: 72 + 36 cubes.
ResumedBoard BothFloors(int floors) {
  return {floors, [](int, int row) { return row < 8; }, [](int, int row) { return row < 4; }};
}

bool Ready(const RatingGameBoard& scene, benchmark::State& state) {
  if (scene.error().empty()) return true;
  state.SkipWithError(scene.error().c_str());
  return false;
}

// The data folder is in memory where the machine has one (/dev/shm), so the flushes cost little and the board's part
// shows; board_save_bench.cpp times the file on disk.
void BM_BoardSaveBothFloors(benchmark::State& state) {
  RatingGameBoard scene(BothFloors(static_cast<int>(state.range(0))), "Single Single Single");
  if (!Ready(scene, state)) return;
  Board& board = scene.board();
  for (auto _ : state) board.Save();
  const JsonSave& held = AutoSave::Instance->jsonSave;
  if (held.floor != board.floorCount() || held.FirstFloor.size() != 72 || held.SecondFloor.size() != 36)
    state.SkipWithError("the save does not hold the board");
  state.counters["floor"] = board.floorCount();
}
BENCHMARK(BM_BoardSaveBothFloors)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BoardReadSaveBothFloors(benchmark::State& state) {
  RatingGameBoard scene(BothFloors(static_cast<int>(state.range(0))), "Single Single Single");
  if (!Ready(scene, state)) return;
  AutoSave& save = *AutoSave::Instance;
  for (auto _ : state) save.Load("RatingGame");
  if (save.jsonSave.floor != state.range(0) || save.jsonSave.SecondFloor.size() != 36)
    state.SkipWithError("the save did not read back");
  state.counters["floor"] = save.jsonSave.floor;
}
BENCHMARK(BM_BoardReadSaveBothFloors)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The scene loaded again from the start scene, as a player comes back: its board rebuilds every saved floor.
void BM_BoardResumeBothFloors(benchmark::State& state) {
  RatingGameBoard scene(BothFloors(static_cast<int>(state.range(0))), "Single Single Single");
  if (!Ready(scene, state)) return;
  for (auto _ : state)
    if (!scene.Run("load Start\nframes 1\nload RatingGame\nframes 1\n")) state.SkipWithError(scene.error().c_str());
  if (scene.board().floorCount() != state.range(0) || scene.board().secondFloor.size() != 36)
    state.SkipWithError("the board did not come back");
  state.counters["floor"] = scene.board().floorCount();
}
BENCHMARK(BM_BoardResumeBothFloors)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky::bench

// Board save costs: writing and reading the record of a board with both floors full (81 + 81 cubes).
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/BoardSaveCodec.h"

namespace sky {
namespace {

JsonSave FullBoard() {
  JsonSave save;
  save.floor = 12;
  save.currentStep = 40;
  save.indexBuild = 3;
  save.RotationPlanet = Euler(12.5f, 233.25f, 0.0f);
  save.timeGame = 1834.0f;
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      const Vector3 cell{-4.4f + 1.1f * static_cast<float>(x), 13.75f, -4.4f + 1.1f * static_cast<float>(z)};
      save.FirstFloor.push_back({cell, (x + z) % 7});
      save.SecondFloor.push_back({cell + Vector3{0.0f, 1.1f, 0.0f}, (x * z) % 7});
    }
  return save;
}

void BM_BoardSaveEncodeFullBoard(benchmark::State& state) {
  const JsonSave board = FullBoard();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = BoardSaveFileText(board);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardSaveEncodeFullBoard)->Unit(benchmark::kMicrosecond);

void BM_BoardSaveDecodeFullBoard(benchmark::State& state) {
  const std::string text = BoardSaveFileText(FullBoard());
  for (auto _ : state) {
    const Loaded<JsonSave> loaded = DecodeBoardSave(text);
    if (!loaded.clean() || loaded.value.SecondFloor.size() != 81) state.SkipWithError("the full board did not read back");
    benchmark::DoNotOptimize(loaded.value.FirstFloor.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BoardSaveDecodeFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

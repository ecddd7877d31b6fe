// Board save costs: writing and reading the record of a board with both floors full (81 + 81 cubes), as text and
// through the file, at tower height 1 and 1000 (the cost must not grow with the height).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/BoardSaveCodec.h"
#include "persistence/BoardSaveFile.h"

namespace sky {
namespace {

// Builds the same 81 + 81 cubes for any height. `floors` changes only the floor number and the
// cubes' y, so runs at 1 and 1000 differ by the height and the digits it takes to write.
JsonSave FullBoard(int floors) {
  JsonSave save;
  save.floor = floors;
  save.currentStep = 40;
  save.indexBuild = 3;
  save.RotationPlanet = Euler(12.5f, 233.25f, 0.0f);
  save.timeGame = 1834.0f;
  // One floor is 1.1 high: floor 1 puts the cubes at 1.65, floor 1000 at 1100.55.
  const float height = 0.55f + 1.1f * static_cast<float>(floors);
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      // Nine cells 1.1 apart, centred on zero: index 0 lies at -4.4, 4 at 0 and 8 at 4.4.
      const Vector3 cell{-4.4f + 1.1f * static_cast<float>(x), height, -4.4f + 1.1f * static_cast<float>(z)};
      save.FirstFloor.push_back({cell, (x + z) % 7});
      save.SecondFloor.push_back({cell + Vector3{0.0f, 1.1f, 0.0f}, (x * z) % 7});
    }
  return save;
}

int Floors(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// A folder of its own for the file benchmarks, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp writes the unique name over the X's, so the pattern must be a writable string. If it
    // fails, path_ stays empty and ready() tells the caller.
    std::string pattern = (std::filesystem::temp_directory_path() / "skyloft-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, perhaps while the other object still uses
  // it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ready() const { return !path_.empty(); }
  // Without a folder this yields a bare relative name, so check ready() before writing to it.
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

void BM_BoardSaveEncodeFullBoard(benchmark::State& state) {
  const JsonSave board = FullBoard(Floors(state));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = BoardSaveFileText(board);
    // Every pass encodes the same board, so the last size stands for all of them in the "bytes"
    // counter.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardSaveEncodeFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BoardSaveDecodeFullBoard(benchmark::State& state) {
  // Encoded once, before the loop, so that only decoding is timed.
  const std::string text = BoardSaveFileText(FullBoard(Floors(state)));
  for (auto _ : state) {
    const Loaded<JsonSave> loaded = DecodeBoardSave(text);
    // Each pass checks the result, so a decoder that drops cubes cannot pass for a fast one.
    if (!loaded.clean() || loaded.value.SecondFloor.size() != 81) state.SkipWithError("the full board did not read back");
    benchmark::DoNotOptimize(loaded.value.FirstFloor.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BoardSaveDecodeFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Includes flushing the file to disk and syncing the folder, which dominate on most disks.
void BM_BoardSaveWriteFileFullBoard(benchmark::State& state) {
  BenchFolder folder;
  const JsonSave board = FullBoard(Floors(state));
  const std::string path = folder.File("RatingGame.json");
  // Every pass writes to the same path, so all but the first replace an existing file. The ready()
  // test comes first, so nothing is written when there is no folder.
  for (auto _ : state)
    if (!folder.ready() || !WriteBoardSave(path, board)) state.SkipWithError("the board save could not be written");
}
BENCHMARK(BM_BoardSaveWriteFileFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BoardSaveReadFileFullBoard(benchmark::State& state) {
  BenchFolder folder;
  const JsonSave board = FullBoard(Floors(state));
  const std::string path = folder.File("RatingGame.json");
  // The file is written once, outside the timed loop; the passes only read it.
  if (!folder.ready() || !WriteBoardSave(path, board)) state.SkipWithError("the board save could not be written");
  for (auto _ : state) {
    const BoardSaveRead read = ReadBoardSave(path);
    // Compares the whole record with the board that was written, not just the cube count, and this
    // comparison is part of the measured time.
    if (!read.record || *read.record != board) state.SkipWithError("the full board did not read back");
    benchmark::DoNotOptimize(read.record);
  }
}
BENCHMARK(BM_BoardSaveReadFileFullBoard)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

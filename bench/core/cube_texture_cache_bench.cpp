// The cube faces of the shipped looks (every set, the full-line and floor looks) as a start gets them: painted on the
// CPU with no cache file (a first start, or after the looks changed), and read back from the data folder's cache
// file. Counter: the faces painted per start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/looks/CubeLookLoader.h"
#include "art/looks/CubeTextureCache.h"
#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"

namespace sky::bench {
namespace {

struct ShippedLooks {
  std::string text;
  std::vector<CubeLook> looks;
};

const ShippedLooks& Shipped() {
  static const ShippedLooks shipped = [] {
    ShippedLooks s;
    s.text = Files::ReadAllText(Files::StreamingAssetPath(kMaterialsFile)).value_or("");
    const CubeLookCatalogue catalogue = LoadCubeLooks(s.text).value;
    for (const CubeLookSet& set : catalogue.sets)
      for (const CubeLookEntry& entry : set.materials) s.looks.push_back(entry.look);
    if (catalogue.fullLine) s.looks.push_back(*catalogue.fullLine);
    if (catalogue.floor) s.looks.push_back(*catalogue.floor);
    return s;
  }();
  return shipped;
}

int AskEveryFace(const std::string& path) {
  CubeTextureCache cache(path, Shipped().text);
  for (std::size_t i = 0; i < Shipped().looks.size(); ++i)
    benchmark::DoNotOptimize(cache.Face("Face" + std::to_string(i), Shipped().looks[i], static_cast<std::uint32_t>(i)));
  cache.Save();
  return cache.paintedFaces();
}

std::string CachePath() {
  const auto folder = std::filesystem::temp_directory_path() / "skyloft-cube-cache-bench";
  std::filesystem::create_directories(folder);
  return (folder / std::string(CubeTextureCache::kFileName)).string();
}

void BM_CubeFacesPainted(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  const std::string path = CachePath();
  int painted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BackgroundWrites::Finish();
    std::filesystem::remove(path);
    state.ResumeTiming();
    painted = AskEveryFace(path);
  }
  BackgroundWrites::Finish();
  state.counters["faces"] = static_cast<double>(Shipped().looks.size());
  state.counters["painted"] = painted;
}
BENCHMARK(BM_CubeFacesPainted)->Unit(benchmark::kMillisecond);

void BM_CubeFacesFromCache(benchmark::State& state) {
  Debug::SetEchoToStderr(false);
  const std::string path = CachePath();
  AskEveryFace(path);
  BackgroundWrites::Finish();
  int painted = 0;
  for (auto _ : state) painted = AskEveryFace(path);
  state.counters["faces"] = static_cast<double>(Shipped().looks.size());
  state.counters["painted"] = painted;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_CubeFacesFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky::bench

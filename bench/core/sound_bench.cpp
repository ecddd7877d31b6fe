// Render times of the procedural sound: one effect, and whole music tracks (rendered when a track first plays).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/EffectRenderer.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/MusicRenderer.h"

namespace sky {
namespace {

// Binary mode keeps the bytes as they are stored. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadContent(const std::string& fileName) {
  std::ifstream in(std::string(SKYLOFT_DATA_DIR) + "/content/" + fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The recipes are parsed on the first call and kept for the whole run, so the timed loops never
// pay for parsing.
const std::vector<EffectRecipe>& Effects() {
  static const std::vector<EffectRecipe> recipes = LoadEffectRecipes(ReadContent("sounds.json")).value;
  return recipes;
}

const std::vector<MusicTrack>& Tracks() {
  static const std::vector<MusicTrack> tracks = LoadMusicCatalogue(ReadContent("music.json")).value;
  return tracks;
}

void BM_RenderEffect(benchmark::State& state, const char* name) {
  const EffectRecipe* recipe = FindEffect(Effects(), name);
  // The loop below dereferences the recipe, so a missing name has to leave here, marked as an
  // error.
  if (!recipe) {
    state.SkipWithError("effect missing from sounds.json");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RenderEffect(*recipe));
}
BENCHMARK_CAPTURE(BM_RenderEffect, Tap, "Tap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderEffect, LevelComplete, "LevelComplete")->Unit(benchmark::kMillisecond);

// Whole-track render; the counter gives seconds of music made per second of work.
void BM_RenderTrack(benchmark::State& state) {
  // The benchmark argument is the track's id in the catalogue.
  const MusicTrack* track = FindTrack(Tracks(), static_cast<int>(state.range(0)));
  if (!track) {
    state.SkipWithError("track missing from music.json");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(RenderTrack(*track));
  state.counters["music_s"] = track->LoopSeconds();
  // The rate counter divides by the measured time: a 60 s loop rendered 3 times in 6 s of work
  // gives 180 / 6 = 30.
  state.counters["realtime_x"] =
      benchmark::Counter(track->LoopSeconds() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The pass count is fixed at three, so the library does not pick one by repeating whole-track
// renders.
BENCHMARK(BM_RenderTrack)->Arg(16)->Arg(18)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Composition alone, on track 16, which BM_RenderTrack also renders, so the two times can be set
// side by side.
void BM_ComposeTrack(benchmark::State& state) {
  const MusicTrack* track = FindTrack(Tracks(), 16);
  if (!track) {
    state.SkipWithError("track missing from music.json");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ComposeTrack(*track));
}
BENCHMARK(BM_ComposeTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

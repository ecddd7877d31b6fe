// Key-value store writes: the in-memory cost every setter pays, and one durable flush of the preference file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"

namespace sky {
namespace {

// A store shaped like a player's after some play: 60 keys, mostly integers and flags, a few texts.
class SixtyKeyStore {
 public:
  SixtyKeyStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyloft-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    Debug::SetEchoToStderr(false);
    Files::SetPersistentDataPath(folder_);
    engine_ = std::make_unique<Engine>();  // its stores start empty
    GameStore::Init();
    GameStore::SetInt(Keys::Coin, 1500);
    GameStore::SetString(Keys::Languages, "English");
    GameStore::SetString(Keys::NickName, "PlayerOne");
    for (int i = 1; i <= 20; ++i) GameStore::SetBool(Keys::Buy(i), i % 3 == 0);
    for (int i = 1; i <= 30; ++i) GameStore::SetBool(Keys::OpenBuildId(i % 10 + 1, i / 10 + 1), true);
    for (int i = 1; i <= 7; ++i) GameStore::SetString(Keys::BestTime("Landmark" + std::to_string(i)), "00:12:34.5670000");
  }
  ~SixtyKeyStore() {
    engine_.reset();
    Files::SetPersistentDataPath("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
  std::unique_ptr<Engine> engine_;
};

void BM_StoreSetterOn60Keys(benchmark::State& state) {
  SixtyKeyStore store;
  int coins = 0;
  for (auto _ : state) GameStore::SetInt(Keys::Coin, ++coins);
  state.counters["keys"] = static_cast<double>(GameStore::maps().integers.size() +
                                               GameStore::maps().strings.size());
  state.counters["storedBytes"] = static_cast<double>(GameStore::StoredText().size());
}
BENCHMARK(BM_StoreSetterOn60Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferenceDurableFlush(benchmark::State& state) {
  SixtyKeyStore store;
  int coins = 0;
  for (auto _ : state) {
    GameStore::SetInt(Keys::Coin, ++coins);
    if (!PreferenceStore::Default().Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_PreferenceDurableFlush)->Unit(benchmark::kMicrosecond);

// What a frame pays for a due flush of the store: the frame hands the text to the background writer and goes on.
// Every iteration is a frame a quarter second after the last, with a change in between; the writes finish off the clock.
void BM_PreferenceFlushOfAFrame(benchmark::State& state) {
  SixtyKeyStore store;
  PreferenceStore& prefs = PreferenceStore::Default();
  double clock = 0;
  prefs.FlushIfDue(clock);  // the first frame
  BackgroundWrites::Finish();
  int coins = 0;
  for (auto _ : state) {
    GameStore::SetInt(Keys::Coin, ++coins);
    prefs.FlushIfDue(clock += PreferenceStore::kFlushDelaySeconds);
    state.PauseTiming();
    BackgroundWrites::WaitFor(prefs.filePath());
    state.ResumeTiming();
  }
  BackgroundWrites::Finish();
  if (prefs.dirty()) state.SkipWithError("a frame's flush did not start its write");
}
BENCHMARK(BM_PreferenceFlushOfAFrame)->Unit(benchmark::kMicrosecond);

// A preference file of state.range(0) entries, half texts and half integers: reading it and writing it must grow
// linearly with its size, so a player's file that has grown large does not stall the start or every flush.
PreferenceEntries ManyEntries(int count) {
  PreferenceEntries entries;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) entries.Set("key" + std::to_string(i), std::int32_t{i});
    else entries.Set("key" + std::to_string(i), "text " + std::to_string(i));
  }
  return entries;
}

void BM_PreferenceFileEncode(benchmark::State& state) {
  const PreferenceEntries entries = ManyEntries(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodePreferences(entries));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferenceFileEncode)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PreferenceFileDecode(benchmark::State& state) {
  const std::string text = EncodePreferences(ManyEntries(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(DecodePreferences(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferenceFileDecode)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace sky

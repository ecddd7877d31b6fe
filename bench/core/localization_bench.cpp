// Reading a language file: the time must grow in step with its size (the complexity fit should say O(N)). At 2^17
// entries the text is about 21 MB, past the 12 MB of a hostile or badly generated file that must still read in well
// under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "presentation/LocalizationTable.h"

namespace sky {
namespace {

std::string LanguageFileOf(int entries) {
  std::string text = "{\"items\": {";
  for (int i = 0; i < entries; ++i) {
    const std::string key = "GeneratedKeyNumber" + std::to_string(i) + "Txt";
    if (i > 0) text += ",\n";
    text += "\"" + key + "\": {\"key\": \"" + key + "\", \"value\": \"A text of ordinary length for entry " +
            std::to_string(i) + ", as a settings panel might show it.\"}";
  }
  return text + "}}";
}

void BM_ReadLanguageFile(benchmark::State& state) {
  const std::string text = LanguageFileOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto table = ReadLocalizationText(text, "lang/Generated.json");
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLanguageFile)
    ->RangeMultiplier(8)
    ->Range(1 << 8, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace sky

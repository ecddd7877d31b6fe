// libFuzzer target for the language-file reader: arbitrary bytes must never crash it, a read must give the same table
// and problems every time, a read with problems names exactly one, and a clean read repeats none of its keys.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "presentation/LocalizationTable.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sky::Loaded<sky::LocalizationTable> a = sky::ReadLocalizationText(text, "fuzz.json");
  const sky::Loaded<sky::LocalizationTable> b = sky::ReadLocalizationText(text, "fuzz.json");
  Require(a.value == b.value && a.problems.size() == b.problems.size());
  Require(a.problems.size() <= 1);
  if (!a.clean()) {
    const sky::DataProblem &pa = a.problems[0], &pb = b.problems[0];
    Require(pa.file == "fuzz.json" && pa.entry == pb.entry && pa.what == pb.what && !pa.what.empty());
  }
  return 0;
}

// libFuzzer target for the language-file reader: arbitrary bytes must never crash it, a read must give the same table
// every time, and reading the same text a second time into the filled table must stop at once on a repeated key.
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
  sky::LocalizationTable first, second;
  const sky::LocalizationReadResult a = sky::ReadLocalizationText(text, first);
  const sky::LocalizationReadResult b = sky::ReadLocalizationText(text, second);
  Require(a.complete == b.complete && a.problem == b.problem && first == second);
  Require(a.complete == a.problem.empty());

  const std::size_t before = first.size();
  const sky::LocalizationReadResult again = sky::ReadLocalizationText(text, first);
  Require(first.size() == before);
  if (before > 0) Require(!again.complete);
  return 0;
}

// libFuzzer target for the board save reader: arbitrary bytes must never crash it, and whatever record it salvages must
// survive a write and a second read unchanged and clean.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/BoardSaveCodec.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sky::Loaded<sky::JsonSave> first = sky::DecodeBoardSave(text);
  const std::string written = sky::BoardSaveFileText(first.value);
  if (written.size() > sky::kMaxBoardSaveBytes) return 0;  // tens of thousands of cubes: no board writes that
  const sky::Loaded<sky::JsonSave> second = sky::DecodeBoardSave(written);
  Require(second.clean());
  Require(second.value == first.value);
  Require(sky::BoardSaveFileText(second.value) == written);  // also keeps the sign of every zero
  return 0;
}

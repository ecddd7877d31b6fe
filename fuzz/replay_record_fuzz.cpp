// libFuzzer target for the replay record reader and the replay: arbitrary bytes must never crash them, a record that
// reads must write back to a text that reads the same, and its replay ends within its bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/core/GameRecord.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const sky::core::BoardRules& Rules() {
  // A small pool of the shipped kinds' shapes: enough for every rule the replay reaches.
  static const sky::core::BoardRules rules(
      9,
      {{"Single", {{0, 0}}, {1}},
       {"Line2H", {{0, 0}, {1, 0}}, {2, 2}},
       {"Line3V", {{0, 0}, {0, 1}, {0, 2}}, {2, 2, 2}},
       {"Square2", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {3, 3, 3, 3}},
       {"T0", {{1, 0}, {0, 1}, {1, 1}, {2, 1}}, {5, 5, 5, 5}}},
      {0.6f, 0.9f, 0.8f, 0.8f, 0.35f});
  return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = sky::core::DecodeGameRecord(text);
  const sky::core::ReplayOutcome outcome = sky::core::ReplayGameText(Rules(), text);
  Require(record.has_value() || !outcome.valid);
  if (!record) return 0;
  const std::string written = sky::core::EncodeGameRecord(*record);
  const auto again = sky::core::DecodeGameRecord(written);
  Require(again.has_value() && *again == *record);
  Require(outcome.moves <= static_cast<int>(record->events.size()));
  return 0;
}

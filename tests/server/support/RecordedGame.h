#pragma once
#include <cstdint>
#include <string>

namespace sky::servicetest {

// A rating game played by the rules core's own player on the shipped rules, recorded as the game writes its
// records: the record's text and the height it reached (at least `floors` floors unless the game was lost first).
struct RecordedGame {
  std::string record;
  int height = 0;
};
RecordedGame PlayRecordedGame(const std::string& scene, std::uint64_t seed, int floors);

}  // namespace sky::servicetest

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// A span of play time in ticks of 100 nanoseconds, with the two text forms the level panels use: the clock form
// shown to the player and the standard form a best time is stored in.
struct PlayTime {
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  std::int64_t ticks = 0;

  // `seconds` rounded to whole milliseconds (halves away from zero).
  static PlayTime FromSeconds(double seconds);

  std::int64_t totalMilliseconds() const { return ticks / kTicksPerMillisecond; }  // truncated

  // "hh:mm:ss" of the hours, minutes and seconds components: days are not shown.
  std::string Clock() const;
  // "[-][d.]hh:mm:ss[.fffffff]": the fraction, seven digits, only when the time is not whole seconds.
  std::string Standard() const;
  // Reads the standard form (and its shorter forms "d", "hh:mm", "d.hh:mm"); anything else, or a component out of
  // range, reads as nothing.
  static std::optional<PlayTime> Parse(std::string_view text);

  auto operator<=>(const PlayTime&) const = default;
};

}  // namespace sky

#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace sky::server {

// The statistics the service keeps: one per rating board, each a height in metres.
inline constexpr std::array<std::string_view, 2> kStatisticNames = {"Rating Games Maximum", "Rating Games Maximum 7x7"};
// The rating scene whose games each statistic ranks (the scene's name is also its figure pool's).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kStatisticScenes = {
    {{"Rating Games Maximum", "RatingGame"}, {"Rating Games Maximum 7x7", "RatingGame7x7"}}};

inline constexpr std::int32_t kMetresPerFloor = 4;
// 100 000 floors: far past any game a person can play, far below where the ranking score loses precision.
inline constexpr std::int32_t kMaxHeight = 400'000;

inline bool IsKnownStatistic(std::string_view name) {
  for (std::string_view known : kStatisticNames)
    if (known == name) return true;
  return false;
}

inline bool IsValidHeight(std::int64_t value) { return value >= 0 && value <= kMaxHeight && value % kMetresPerFloor == 0; }

}  // namespace sky::server

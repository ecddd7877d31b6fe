#pragma once
#include <cstdint>
#include <string>

namespace sky {

// One day's prize of the daily-reward calendar: what kind it is, the text key of its name, its amount or id, and the
// picture shown in the day cell and in the prize message.
struct DailyReward {
  std::string unit;
  std::string idTranslate;
  std::int32_t reward = 0;
  std::string sprite;
  bool operator==(const DailyReward&) const = default;
};

}  // namespace sky

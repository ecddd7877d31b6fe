#pragma once

namespace sky {

class Scene;

inline constexpr const char* kDailyRewardSceneName = "DailyReward";

// A small menu around the daily-reward calendar and the rating prompt: the play, rating-game and shop buttons the
// calendar hides, a button that opens the calendar again, the shop's counts of coins and power-ups, and the rating
// prompt counting the scene's starts.
void BuildDailyRewardScene(Scene& scene);

}  // namespace sky

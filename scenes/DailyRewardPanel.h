#pragma once
#include <vector>

#include "platform/calendar/DailyReward.h"

namespace sky {

class DailyRewardController;
class DailyRewards;
class DailyRewardsInterface;
class GameObject;
class RateMe;
class Scene;
class Transform;

// The daily-reward calendar of the menu, built hidden: its own canvas above the menu, the calendar with the prizes,
// its window (day list, status line, claim and close buttons, prize panel), the prize grant while it is shown, and
// the scroll to the day to claim each time it opens.
struct DailyRewardPanel {
  GameObject* canvas = nullptr;
  DailyRewards* calendar = nullptr;
  DailyRewardsInterface* window = nullptr;
};

// With no prizes given, the shipped list of data/content/dailyprizes.json.
DailyRewardPanel BuildDailyRewardPanel(Scene& scene, std::vector<DailyReward> prizes = {});

// The menu's greeting: opens the calendar when a prize waits and hides the three buttons while it shows.
DailyRewardController& AddDailyRewardController(Scene& scene, const DailyRewardPanel& panel, GameObject* btnPlay,
                                                GameObject* btnPlayRating, GameObject* btnShop);

// The rating prompt, built hidden under `canvas`, and the RateMe that shows it.
RateMe& BuildRateMePanel(Scene& scene, Transform& canvas);

}  // namespace sky

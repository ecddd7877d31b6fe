/*
 * Starts a half-second wait on each enable and looks the window up only afterwards, so one that
 * has gone by then is skipped.
 */
#include "economy/DailyRewardCanvasUpdate.h"

namespace sky {

void DailyRewardCanvasUpdate::OnEnable() { StartCoroutine(ScrollLater()); }

Routine DailyRewardCanvasUpdate::ScrollLater() {
  co_await Wait(kScrollDelaySeconds);
  if (DailyRewardsInterface* window = dailyRewardsInterface.get()) window->ScrollToClaimable();
}

}  // namespace sky

/*
 * Decides at the start of the menu whether the reward calendar opens, and swaps it with the menu
 * buttons. Start subscribes to the window's onClosed before it can open the calendar, so the
 * closing always brings the buttons back, and OnDestroy ends the subscription.
 */
#include "world/DailyRewardController.h"

#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/DailyRewardsInterface.h"
#include "platform/core/GameObject.h"

namespace sky {

void DailyRewardController::Awake() { Instance = this; }

void DailyRewardController::Start() {
  if (GameObject* canvas = CanvasDailyReward.get()) {
    window_ = canvas->GetComponentInChildren<DailyRewardsInterface>(true);
    if (DailyRewardsInterface* window = window_.get())
      closedListener_ = window->onClosed.AddListener([this] { OnCalendarClosed(); });
  }
  // The calendar moves a claim that lies in the future to now, so a clock set back cannot keep the greeting away.
  if (DailyRewardsInterface* window = window_.get(); window && window->calendar) window->calendar->Refresh();
  if (DailyRewards::IsClaimDue()) OpenCalendar();
}

void DailyRewardController::OnDestroy() {
  // The listener holds a plain pointer to this controller, so it has to be removed before the
  // controller is gone.
  if (DailyRewardsInterface* window = window_.get()) window->onClosed.RemoveListener(closedListener_);
}

void DailyRewardController::OpenCalendar() {
  if (GameObject* canvas = CanvasDailyReward.get()) canvas->SetActive(true);
  ShowButtons(false);
}

void DailyRewardController::OnCalendarClosed() { ShowButtons(true); }

void DailyRewardController::ShowButtons(bool shown) {
  // The list holds pointers to the members, and a button that is not set is skipped.
  for (const Ref<GameObject>* button : {&btnPlay, &btnPlayRating, &btnShop})
    if (GameObject* object = button->get()) object->SetActive(shown);
}

}  // namespace sky

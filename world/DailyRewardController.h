#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

class DailyRewardsInterface;
class GameObject;

// Greets the player in the menu with the daily-reward calendar when a prize waits (no claim yet, or a day has passed
// since the last one). While the calendar is shown the play, rating-game and shop buttons are hidden; they come back
// when it closes.
class DailyRewardController : public Component {
 public:
  static inline Ref<DailyRewardController> Instance;

  Ref<GameObject> CanvasDailyReward;
  Ref<GameObject> btnPlay;
  Ref<GameObject> btnShop;
  Ref<GameObject> btnPlayRating;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the calendar and hides the buttons it covers.
  void OpenCalendar();
  // Shows the buttons again; called when the calendar closes.
  void OnCalendarClosed();

 private:
  void ShowButtons(bool shown);

  Ref<DailyRewardsInterface> window_;
  Event<>::Id closedListener_ = 0;
};

}  // namespace sky

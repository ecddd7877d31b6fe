#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/calendar/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;

// The widgets of one day of the calendar's window.
struct DailyRewardCell {
  int day = 0;  // 1-based
  Ref<Image> background;
  Ref<Text> dayText;
  Ref<Text> nameText;
  Ref<Image> picture;
  Ref<GameObject> claimedMark;  // shown once the day is claimed
  bool showRewardName = true;   // the name beside the amount, or the amount alone
};

enum class DailyRewardCellState { Claimable, NotYet, Claimed };

// The calendar's window: one cell per day, the status line with the countdown, the claim and close buttons, and the
// prize panel that replaces the calendar panel after a claim. Its texts come through `localize` in the font `font`
// gives, so the window speaks whatever language the game shows. Closing hides `window` and tells onClosed.
class DailyRewardsInterface : public Component {
 public:
  Ref<DailyRewards> calendar;
  Ref<GameObject> window;  // the object hidden on close (the canvas); this object's own when empty
  std::vector<DailyRewardCell> cells;
  Ref<GameObject> panelCalendar;
  Ref<GameObject> panelPrize;
  Ref<Text> prizeText;
  Ref<Image> prizeImage;
  Ref<Text> statusText;
  Ref<Button> btnClaim;
  Ref<Button> btnClose;
  Ref<ScrollRect> scroll;
  Color claimedColour = Color(0.55f, 0.85f, 0.55f, 1);
  Color unclaimedColour = Color(1, 1, 1, 1);
  Color claimableColour = Color(1, 0.85f, 0.35f, 1);
  std::function<std::string(const std::string&)> localize;
  std::function<std::string()> font;
  Event<> onClosed;

  void OnEnable() override;
  void Update() override;

  // The claim button: claims the day's prize and shows it on the prize panel.
  bool Claim();  // true when a prize was given
  // The prize panel's button: back to the calendar panel.
  void ClosePrize();
  // The close button.
  void Close();
  // Scrolls the day list so that the day claimed next is in view.
  void ScrollToClaimable();

  // The texts of the window, from the prize and the localized words.
  static std::string CellName(const DailyReward& prize, bool showRewardName, const std::string& localizedName);
  static std::string ClaimMessage(const DailyReward& prize, const std::string& youGot,
                                  const std::string& localizedName);
  static DailyRewardCellState CellState(int day, const CalendarState& state, int lastReward);

 private:
  void Show(const CalendarState& state);
  void ShowCell(const DailyRewardCell& cell, const CalendarState& state, int lastReward);
  std::string Localized(const std::string& key) const;
  void SetText(Text* text, const std::string& value) const;
};

}  // namespace sky

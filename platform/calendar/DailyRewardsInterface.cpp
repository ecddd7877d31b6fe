/*
 * Paints the calendar's window from the calendar's state and carries out its buttons. Update asks
 * the calendar for a fresh state every frame and passes it to Show, which sets the buttons and the
 * status line and has ShowCell paint the days, so no copy of the state is kept here that could go
 * stale. Claim and ClosePrize swap the calendar and prize panels. Widget references may be empty:
 * a missing widget is skipped.
 */
#include "platform/calendar/DailyRewardsInterface.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/text/TextPattern.h"

namespace sky {
namespace {

// Prizes whose name says it all: their amount is an id or is not used.
bool IsNamedPrize(const std::string& unit) {
  return unit == "Music" || unit == "Box" || unit == "Packet1" || unit == "Packet2";
}

void ShowIfThere(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void ShowIfThere(const Ref<Button>& button, bool shown) {
  if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

std::string DailyRewardsInterface::CellName(const DailyReward& prize, bool showRewardName,
                                            const std::string& localizedName) {
  // An amount below 1 is never printed: the name stands alone, even in a cell set to show the
  // amount only.
  if (prize.reward < 1) return localizedName;
  if (!showRewardName) return std::to_string(prize.reward);
  if (IsNamedPrize(prize.unit)) return localizedName;
  return std::to_string(prize.reward) + " " + localizedName;
}

std::string DailyRewardsInterface::ClaimMessage(const DailyReward& prize, const std::string& youGot,
                                                const std::string& localizedName) {
  // Amounts are left out by the same two tests as in CellName: 50 of "coins" gives "You got 50
  // coins!", while a "Music" prize with id 18 gives only its name.
  if (prize.reward >= 1 && !IsNamedPrize(prize.unit))
    return youGot + " " + std::to_string(prize.reward) + " " + localizedName + "!";
  return youGot + " " + localizedName + "!";
}

DailyRewardCellState DailyRewardsInterface::CellState(int day, const CalendarState& state, int lastReward) {
  // While a prize waits, lastReward is ignored, because the list may have started over: with 7
  // prizes, lastReward 7 and day 1 claimable, days 2 to 7 must show as not yet claimed although
  // they are not above 7.
  if (state.claimableDay != 0) {
    if (day == state.claimableDay) return DailyRewardCellState::Claimable;
    return day < state.claimableDay ? DailyRewardCellState::Claimed : DailyRewardCellState::NotYet;
  }
  return day <= lastReward ? DailyRewardCellState::Claimed : DailyRewardCellState::NotYet;
}

void DailyRewardsInterface::OnEnable() {
  // The window may have been hidden with the prize panel open, so each opening starts from the
  // calendar panel.
  ShowIfThere(panelCalendar, true);
  ShowIfThere(panelPrize, false);
  if (calendar) Show(calendar->Refresh());
}

void DailyRewardsInterface::Update() {
  if (calendar) Show(calendar->Refresh());
}

bool DailyRewardsInterface::Claim() {
  DailyRewards* owner = calendar.get();
  if (!owner) return false;
  // Taken before the claim: once the claim is recorded, the state no longer names the day whose
  // prize must be shown.
  const CalendarState before = owner->Refresh();
  if (!owner->ClaimPrize()) return false;
  if (const DailyReward* prize = owner->Prize(before.claimableDay)) {
    SetText(prizeText.get(), ClaimMessage(*prize, Localized("YouGotTxt"), Localized(prize->idTranslate)));
    if (Image* image = prizeImage.get()) image->sprite = prize->sprite;
    ShowIfThere(panelCalendar, false);
    ShowIfThere(panelPrize, true);
  }
  Show(owner->Refresh());
  return true;
}

void DailyRewardsInterface::ClosePrize() {
  ShowIfThere(panelPrize, false);
  ShowIfThere(panelCalendar, true);
}

void DailyRewardsInterface::Close() {
  GameObject* target = window ? window.get() : &gameObject();
  target->SetActive(false);
  onClosed.Invoke();
}

void DailyRewardsInterface::ScrollToClaimable() {
  ScrollRect* view = scroll.get();
  // With fewer than two cells there is nothing to scroll, and the division below would be by zero.
  if (!view || !calendar || cells.size() < 2) return;
  const CalendarState state = calendar->Refresh();
  const int index = std::clamp(state.nextDay - 1, 0, static_cast<int>(cells.size()) - 1);
  view->StopMovement();
  // The position runs from 1 at the first cell to 0 at the last: of 7 cells, nextDay 4 has index 3
  // and gives 1 - 3/6 = 0.5.
  view->SetVerticalNormalizedPosition(1.f - static_cast<float>(index) / static_cast<float>(cells.size() - 1));
}

void DailyRewardsInterface::Show(const CalendarState& state) {
  const int lastReward = PreferenceStore::Default().GetInt(CalendarEntries::kLastReward);
  for (const DailyRewardCell& cell : cells) ShowCell(cell, state, lastReward);
  const bool claimable = state.claimableDay != 0;
  // Exactly one of the two buttons is shown, so the close button appears only when no prize waits.
  ShowIfThere(btnClaim, claimable);
  ShowIfThere(btnClose, !claimable);
  SetText(statusText.get(), claimable ? Localized("claiYourRewardTxt")
                                      : Localized("ComebackinTxt") + " " + CountdownText(state.untilNext) + " " +
                                            Localized("forYourNextRewardTxt"));
}

void DailyRewardsInterface::ShowCell(const DailyRewardCell& cell, const CalendarState& state, int lastReward) {
  const DailyReward* prize = calendar ? calendar->Prize(cell.day) : nullptr;
  // A cell whose day lies outside the prize list keeps its present look.
  if (!prize) return;
  const DailyRewardCellState shown = CellState(cell.day, state, lastReward);
  if (Image* background = cell.background.get())
    background->color = shown == DailyRewardCellState::Claimed     ? claimedColour
                        : shown == DailyRewardCellState::Claimable ? claimableColour
                                                                   : unclaimedColour;
  ShowIfThere(cell.claimedMark, shown == DailyRewardCellState::Claimed);
  SetText(cell.dayText.get(), text::WithNumber(Localized("DayTxt"), cell.day));
  SetText(cell.nameText.get(), CellName(*prize, cell.showRewardName, Localized(prize->idTranslate)));
  if (Image* picture = cell.picture.get()) picture->sprite = prize->sprite;
}

// Without a localizer the key itself is shown.
std::string DailyRewardsInterface::Localized(const std::string& key) const { return localize ? localize(key) : key; }

void DailyRewardsInterface::SetText(Text* text, const std::string& value) const {
  if (!text) return;
  text->text = value;
  if (font) text->font = font();
}

}  // namespace sky

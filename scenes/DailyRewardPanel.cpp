/*
 * Builds two hidden panels, the daily-reward calendar and the rating prompt, from layout
 * descriptions that are turned into objects in one call. Names tie the parts together: a button
 * carries an action string that is looked up in a WidgetActions table, and the wiring code finds
 * finished widgets by the names their layouts gave them. The calendar gets its own canvas, which
 * also carries its components, while the prompt goes under a canvas of the caller's. Build the
 * calendar first, because AddDailyRewardController needs the canvas it returns. Both panels also
 * register with the scene's back-key handling.
 */
#include "scenes/DailyRewardPanel.h"

#include <string>
#include <utility>

#include "art/ui/PrizeSprites.h"
#include "economy/DailyPrizeList.h"
#include "economy/DailyRewardCanvasUpdate.h"
#include "economy/IntegrationDailyRewards.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/DailyRewardsInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/PanelStyle.h"
#include "services/RateMe.h"
#include "world/BackKeyPanels.h"
#include "world/DailyRewardController.h"

namespace sky {
namespace {

constexpr int kPanelCanvasOrder = 20;  // above the menu and its panels
// The back key acts on the calendar before anything else, and on the rating prompt before the menu's other panels.
constexpr int kCalendarBackKeyLayer = 2;
constexpr int kPromptBackKeyLayer = 1;
// A row takes 150 + 16 = 166 units. DayCell places rows by this pitch and CalendarPanel sizes the
// scrolled content by it, so both must use the same two constants.
constexpr float kPanelCellHeight = 150;
constexpr float kPanelCellGap = 16;
// Six rows take 996 units and fit without scrolling; a seventh brings the content to 1162, which
// leaves 152 to scroll.
constexpr float kPanelViewportHeight = 1010;


// The anchor holds the minimum x and y, then the maximum x and y. Along an axis where the two
// differ the widget stretches with its parent, and its size there is a difference from the
// parent's, which is why some sizes are zero or negative.
WidgetLayout PanelWidget(std::string name, Vector4 anchor, Vector2 pos, Vector2 size) {
  WidgetLayout w;
  w.name = std::move(name);
  w.anchor = anchor;
  w.pos = pos;
  w.size = size;
  return w;
}

WidgetLayout PanelPicture(std::string name, Vector4 anchor, Vector2 pos, Vector2 size, Color colour,
                          std::string sprite) {
  WidgetLayout w = PanelWidget(std::move(name), anchor, pos, size);
  w.image = ImageLayout{colour, std::move(sprite)};
  return w;
}

WidgetLayout PanelLabel(std::string name, Vector4 anchor, Vector2 pos, Vector2 size, std::string key, int fontSize,
                        Color colour = Color::White(), TextAnchor align = TextAnchor::MiddleCenter) {
  WidgetLayout w = PanelWidget(std::move(name), anchor, pos, size);
  TextLayout t;
  t.key = std::move(key);
  t.size = fontSize;
  t.colour = colour;
  t.align = align;
  w.text = t;
  // Labels let touches through, so a tap on a button's caption still reaches the button.
  w.raycast = false;
  return w;
}

// A button of the style's family: the look named `look` (its colour as a fallback) and a label of the button size.
WidgetLayout PanelPillButton(std::string name, Vector2 pos, Vector2 size, const PanelStyle& style, const char* look,
                             Color fallback, std::string key, std::string action) {
  // The style may have no look of this name; the button then takes the fallback colour and the
  // plain "Pill" sprite.
  const ButtonLook* named = style.ButtonNamed(look);
  // `name` is copied here, not moved, because the label below still builds its own name from it.
  WidgetLayout w = PanelPicture(name, {0.5f, 0, 0.5f, 0}, pos, size, named ? named->colour : fallback,
                                named ? named->sprite : "Pill");
  // This must match a key of the WidgetActions passed to BuildLayoutWidgets along with this
  // layout.
  w.button = std::move(action);
  w.children.push_back(
      PanelLabel(name + "Text", {0, 0, 1, 1}, {0, 0}, {-40, 0}, std::move(key), style.TextSize("lead", 56)));
  return w;
}

constexpr Vector4 kPanelCentre{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Vector4 kPanelFill{0, 0, 1, 1};
constexpr Vector4 kPanelTop{0.5f, 1, 0.5f, 1};

// DayCell and WireWindow both build their names from this, so day 3's picture is
// "DailyRewardDay3Picture" on both sides. A suffix changed in one has to change in the other.
std::string DayCellName(int day) { return "DailyRewardDay" + std::to_string(day); }

// Lays out one row of the day list: the day label, the prize picture and name, and the claimed
// mark. Days count from 1.
WidgetLayout DayCell(int day, const PanelStyle& style) {
  const std::string name = DayCellName(day);
  const int label = style.TextSize("label", 44);
  // The y offset starts half a gap down and drops one pitch per day: day 1 sits at -8, day 2 at
  // -174 and day 3 at -340.
  WidgetLayout cell = PanelPicture(
      name, kPanelTop, {0, -kPanelCellGap / 2 - (kPanelCellHeight + kPanelCellGap) * static_cast<float>(day - 1)},
      {780, kPanelCellHeight}, style.card, style.cardSprite);
  // With the pivot on the top edge, the offset above measures to the top of the row, not to its
  // middle.
  cell.pivot = {0.5f, 1};
  cell.raycast = false;
  cell.children = {
      PanelLabel(name + "Label", {0, 0, 0, 1}, {40, 0}, {220, -20}, "", label, style.ink, TextAnchor::MiddleLeft),
      PanelPicture(name + "Picture", {0, 0.5f, 0, 0.5f}, {320, 0}, {104, 104}, style.ink, ""),
      PanelLabel(name + "Name", {0, 0, 1, 1}, {150, 0}, {-490, -20}, "", label, style.ink, TextAnchor::MiddleLeft),
      PanelPicture(name + "Claimed", {1, 0.5f, 1, 0.5f}, {-45, 0}, {80, 80}, Color(0.1f, 0.42f, 0.24f, 1), "Star"),
  };
  // Index 0 is the day label, the first entry of the list above. A left pivot makes its x of 40
  // the left edge of the text; reordering the list would move the pivot to another widget.
  cell.children[0].pivot = {0, 0.5f};
  return cell;
}

WidgetLayout CalendarPanel(int days, const PanelStyle& style) {
  WidgetLayout panel =
      PanelPicture("DailyRewardCalendarPanel", kPanelCentre, {0, 0}, {900, 1560}, style.card, style.cardSprite);
  WidgetLayout viewport =
      PanelPicture("DailyRewardScroll", kPanelTop, {0, -190}, {820, kPanelViewportHeight}, style.soft, style.cardSprite);
  // Hung from its top edge, the viewport covers 190 to 1200 units below the top of the 1560-unit
  // panel, clear of the status line and buttons.
  viewport.pivot = {0.5f, 1};
  WidgetLayout content = PanelWidget("DailyRewardContent", {0, 1, 1, 1}, {0, 0},
                                     {0, (kPanelCellHeight + kPanelCellGap) * static_cast<float>(days)});
  // The content is pinned to the viewport's top and grows downwards with the number of days, so
  // day 1 is at the top when nothing is scrolled.
  content.pivot = {0.5f, 1};
  content.raycast = false;
  for (int day = 1; day <= days; ++day) content.children.push_back(DayCell(day, style));
  viewport.children.push_back(std::move(content));
  // Claim and close share one position and size, so only one of them should be active at a time.
  // WireWindow hands both to the window.
  panel.children = {
      PanelLabel("DailyRewardTitle", kPanelTop, {0, -100}, {800, 120}, "DailyRewardTxt", style.TextSize("headline", 76),
                 style.ink),
      std::move(viewport),
      PanelLabel("DailyRewardStatus", {0.5f, 0, 0.5f, 0}, {0, 290}, {820, 110}, "", style.TextSize("label", 44),
                 style.muted),
      PanelPillButton("DailyRewardClaim", {0, 130}, {520, 150},
                      style, "primary", style.primary, "OkTxt", "ClaimDailyReward"),
      PanelPillButton("DailyRewardClose", {0, 130}, {520, 150},
                      style, "secondary", style.secondary, "CloseTxt", "CloseDailyReward"),
  };
  return panel;
}

WidgetLayout PrizePanel(const PanelStyle& style) {
  WidgetLayout panel =
      PanelPicture("DailyRewardPrizePanel", kPanelCentre, {0, 0}, {860, 820}, style.card, style.cardSprite);
  // Starts inactive inside the calendar's canvas, so showing the canvas does not by itself show
  // the prize.
  panel.active = false;
  panel.children = {
      PanelPicture("DailyRewardPrizeGlow", kPanelTop, {0, -250}, {330, 330}, Color(1, 0.85f, 0.4f, 0.25f), "Circle"),
      PanelPicture("DailyRewardPrizePicture", kPanelTop, {0, -250}, {230, 230}, style.gold, ""),
      PanelLabel("DailyRewardPrizeText", kPanelCentre, {0, -40}, {780, 200}, "", style.TextSize("lead", 56),
                 style.ink),
      PanelPillButton("DailyRewardPrizeOk", {0, 120}, {460, 150},
                      style, "primary", style.primary, "OkTxt", "ClosePrize"),
  };
  return panel;
}

// Wraps an action so that the tap sound plays first. The sound controller is looked up at each
// tap, and without one the action still runs. The back-key handlers use this wrapper too, so they
// sound like the buttons.
std::function<void()> PanelTap(std::function<void()> action) {
  return [action = std::move(action)] {
    if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
    action();
  };
}

// Looks the manager up on each call, so it may appear or change after the panel is built; without
// one the result is the missing-text marker.
std::string PanelLocalized(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

std::string PanelLanguageFont() {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->font : "";
}

// Gives the window its widgets, found by name, so it must run after BuildLayoutWidgets and with
// the same number of days as CalendarPanel. Cells are added in day order, which puts day N at
// index N - 1.
void WireWindow(DailyRewardsInterface& window, const LayoutWidgets& widgets, int days) {
  for (int day = 1; day <= days; ++day) {
    const std::string name = DayCellName(day);
    DailyRewardCell cell;
    cell.day = day;
    cell.background = widgets.Find<Image>(name);
    cell.dayText = widgets.Find<Text>(name + "Label");
    cell.nameText = widgets.Find<Text>(name + "Name");
    cell.picture = widgets.Find<Image>(name + "Picture");
    cell.claimedMark = widgets.Object(name + "Claimed");
    window.cells.push_back(cell);
  }
  window.panelCalendar = widgets.Object("DailyRewardCalendarPanel");
  window.panelPrize = widgets.Object("DailyRewardPrizePanel");
  window.prizeText = widgets.Find<Text>("DailyRewardPrizeText");
  window.prizeImage = widgets.Find<Image>("DailyRewardPrizePicture");
  window.statusText = widgets.Find<Text>("DailyRewardStatus");
  window.btnClaim = widgets.Find<Button>("DailyRewardClaim");
  window.btnClose = widgets.Find<Button>("DailyRewardClose");
  // The functions themselves are handed over, not their results, so the window gets the text and
  // font current at the time it asks.
  window.localize = PanelLocalized;
  window.font = PanelLanguageFont;
}

// Turns the plain viewport and content into a scrolling list: the mask clips rows outside the
// viewport and clamped movement stops at the ends. If either object is missing, nothing is added
// and `window.scroll` is not set.
void MakeScrollView(const LayoutWidgets& widgets, DailyRewardsInterface& window) {
  GameObject* viewport = widgets.Object("DailyRewardScroll");
  GameObject* content = widgets.Object("DailyRewardContent");
  if (!viewport || !content) return;
  viewport->AddComponent<Mask>();
  auto& scroll = viewport->AddComponent<ScrollRect>();
  scroll.content = content->GetComponent<RectTransform>();
  scroll.viewport = viewport->GetComponent<RectTransform>();
  scroll.movementType = ScrollMovementType::Clamped;
  window.scroll = &scroll;
}

}  // namespace

DailyRewardPanel BuildDailyRewardPanel(Scene& scene, std::vector<DailyReward> prizes) {
  art::RegisterPrizeSprites();
  if (prizes.empty()) prizes = LoadDailyPrizeList().prizes;
  // Counted before `prizes` is moved into the calendar below, since the vector's contents can't be
  // relied on after that.
  const int days = static_cast<int>(prizes.size());

  DailyRewardPanel panel;
  panel.canvas = scene.CreateObject("DailyRewardCanvas");
  panel.canvas->AddComponent<Canvas>().sortingOrder = kPanelCanvasOrder;
  panel.canvas->AddComponent<RectTransform>();
  panel.calendar = &panel.canvas->AddComponent<DailyRewards>();
  panel.calendar->rewards = std::move(prizes);
  panel.window = &panel.canvas->AddComponent<DailyRewardsInterface>();
  panel.window->calendar = panel.calendar;
  panel.window->window = panel.canvas;
  panel.canvas->AddComponent<IntegrationDailyRewards>().dailyRewards = panel.calendar;
  panel.canvas->AddComponent<DailyRewardCanvasUpdate>().dailyRewardsInterface = panel.window;

  // The handlers hold a Ref and test it on every call, because they are stored beyond this
  // function and could be called once the window is gone.
  Ref<DailyRewardsInterface> window = panel.window;
  // For a claim the tap sound plays first, and the prize sound follows only when Claim() returns
  // true.
  const WidgetActions actions = {
      {"ClaimDailyReward", PanelTap([window] {
         if (window && window->Claim())
           if (SoundController* sound = SoundController::Instance.get()) sound->PlayPrize();
       })},
      {"CloseDailyReward", PanelTap([window] {
         if (window) window->Close();
       })},
      {"ClosePrize", PanelTap([window] {
         if (window) window->ClosePrize();
       })},
  };
  const PanelStyle style = LoadPanelStyle();
  WidgetLayout dim = PanelPicture("DailyRewardDim", kPanelFill, {0, 0}, {0, 0}, style.dim, "");
  // The list runs from back to front: the dimming picture, the calendar, then the prize panel over
  // both.
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, panel.canvas->transform(),
                                                   {dim, CalendarPanel(days, style), PrizePanel(style)}, actions);
  WireWindow(*panel.window, widgets, days);
  MakeScrollView(widgets, *panel.window);
  // Hidden last, once the window and the scroll view are wired.
  panel.canvas->SetActive(false);
  const Ref<GameObject> shownCanvas = panel.canvas;
  // The entry counts only while the canvas is active. It calls Close() even with the prize panel
  // open, not ClosePrize().
  BackKeyPanels::For(scene).Add([shownCanvas] { return shownCanvas && shownCanvas->activeInHierarchy(); },
                                PanelTap([window] {
                                  if (window) window->Close();
                                }),
                                kCalendarBackKeyLayer);
  return panel;
}

DailyRewardController& AddDailyRewardController(Scene& scene, const DailyRewardPanel& panel, GameObject* btnPlay,
                                                GameObject* btnPlayRating, GameObject* btnShop) {
  // The controller gets an object of its own because the calendar's canvas is inactive, and a
  // component there would not run while the calendar is hidden.
  auto& controller = scene.CreateObject("DailyRewardController")->AddComponent<DailyRewardController>();
  controller.CanvasDailyReward = panel.canvas;
  controller.btnPlay = btnPlay;
  controller.btnPlayRating = btnPlayRating;
  controller.btnShop = btnShop;
  return controller;
}

RateMe& BuildRateMePanel(Scene& scene, Transform& canvas) {
  auto& rateMe = scene.CreateObject("RateMe")->AddComponent<RateMe>();
  Ref<RateMe> owner = &rateMe;
  const PanelStyle style = LoadPanelStyle();
  // The full-screen dimming picture is the parent of the card, so switching this one object hides
  // or shows the whole prompt.
  WidgetLayout panel = PanelPicture("PanelRateMe", kPanelFill, {0, 0}, {0, 0}, style.dim, "");
  panel.active = false;
  WidgetLayout card = PanelPicture("RateMeCard", kPanelCentre, {0, 0}, {880, 760}, style.card, style.cardSprite);
  card.children = {
      PanelPicture("RateMeStar", kPanelTop, {0, -150}, {170, 170}, style.gold, "Star"),
      PanelLabel("RateMeTitle", kPanelTop, {0, -300}, {800, 110}, "RateTitleTxt", style.TextSize("heading", 68),
                 style.ink),
      PanelLabel("RateMeText", kPanelCentre, {0, -70}, {780, 160}, "RateTextTxt", style.TextSize("body", 48),
                 style.muted),
      PanelPillButton("RateMeOpenMarket", {-200, 120}, {360, 150},
                      style, "primary", style.primary, "RateBtnTxt", "OpenMarket"),
      PanelPillButton("RateMeClose", {200, 120}, {360, 150},
                      style, "secondary", style.secondary, "LaterTxt", "CloseRateMe"),
  };
  panel.children.push_back(std::move(card));
  const WidgetActions actions = {
      {"OpenMarket", PanelTap([owner] {
         if (owner) owner->OpenMarket();
       })},
      {"CloseRateMe", PanelTap([owner] {
         // Unlike the back key, this button tells RateMe through Close() before the panel is
         // hidden.
         if (!owner) return;
         owner->Close();
         if (GameObject* shown = owner->PanelRateMe.get()) shown->SetActive(false);
       })},
  };
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas, {panel}, actions);
  // RateMe sits on a separate object and reaches the panel through this field, which can be filled
  // only after the widgets exist.
  rateMe.PanelRateMe = widgets.Object("PanelRateMe");
  // The back key puts the prompt away unanswered: it comes back at a later start.
  const Ref<GameObject> prompt = rateMe.PanelRateMe;
  BackKeyPanels::For(scene).Add([prompt] { return prompt && prompt->activeInHierarchy(); },
                                PanelTap([prompt] {
                                  if (prompt) prompt->SetActive(false);
                                }),
                                kPromptBackKeyLayer);
  return rateMe;
}

}  // namespace sky

/*
 * Assembles a small menu scene in dependency order: camera and controllers, the hidden calendar,
 * the menu's widgets, and then the links between them. The shop and coin controllers receive the
 * count labels once those are built, and the daily-reward controller receives the calendar with
 * the three buttons. The button that reopens the calendar reaches that controller through a shared
 * slot, filled near the end. The rating prompt comes last, on the menu's own canvas.
 */
#include "scenes/DailyRewardScene.h"

#include <memory>
#include <string>

#include "economy/CoinController.h"
#include "economy/MaterialShopController.h"
#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/EventManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/LayoutWidgets.h"
#include "world/DailyRewardController.h"

namespace sky {
namespace {

// Buttons are placed up from the bottom centre. The callers step y by 200 for a height of 170,
// which leaves 30 units between neighbours.
WidgetLayout DailyMenuButton(const std::string& name, float y, const std::string& key, const std::string& action,
                             Color colour) {
  WidgetLayout w;
  w.name = name;
  w.anchor = {0.5f, 0, 0.5f, 0};
  w.pos = {0, y};
  w.size = {640, 170};
  w.image = ImageLayout{colour, "Pill"};
  w.button = action;
  WidgetLayout label;
  label.name = name + "Text";
  label.anchor = {0, 0, 1, 1};
  // The label covers the whole button, so it must let touches through to it.
  label.raycast = false;
  label.text = TextLayout{key, "", 64, true, Color::White(), TextAnchor::MiddleCenter};
  w.children.push_back(label);
  return w;
}

// Shows "0" until a controller writes the real count. Columns at -340, 0 and 340 with a width of
// 320 leave 20 units between them.
WidgetLayout DailyCountText(const std::string& name, float x) {
  WidgetLayout w;
  w.name = name;
  w.anchor = {0.5f, 1, 0.5f, 1};
  w.pos = {x, -120};
  w.size = {320, 100};
  w.raycast = false;
  w.text = TextLayout{"", "0", 60, true, Color(1, 0.9f, 0.6f, 1), TextAnchor::MiddleCenter};
  return w;
}

// Starts from the count's layout to keep the same column and anchor, then moves 80 units lower and
// replaces the literal text with a localized key.
WidgetLayout DailyCaption(const std::string& name, float x, const std::string& key) {
  WidgetLayout w = DailyCountText(name, x);
  w.pos.y = -200;
  w.size = {320, 60};
  w.text = TextLayout{key, "", 36, false, Color(1, 1, 1, 0.8f), TextAnchor::MiddleCenter};
  return w;
}

}  // namespace

void BuildDailyRewardScene(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>().clearFlags = CameraClearFlags::Skybox;

  GameObject* controllers = scene.CreateObject("MenuControllers");
  controllers->AddComponent<EventManager>();
  controllers->AddComponent<SettingsManager>();
  controllers->AddComponent<SoundController>();
  controllers->AddComponent<ShopManager>();
  ShopController& shop = controllers->AddComponent<ShopController>();
  controllers->AddComponent<MaterialShopController>();

  // Built before the menu, but on a separate canvas with a sorting order of 20, so it still draws
  // above the menu's canvas, which keeps the default order.
  const DailyRewardPanel panel = BuildDailyRewardPanel(scene);
  GameObject* canvas = scene.CreateObject("MenuCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  // Breaks a circle: the buttons need their actions when they are built, while the controller
  // needs the finished buttons. The action holds a shared pointer to this slot, so the slot
  // outlives this function; a tap while it is empty only plays the sound.
  auto controllerSlot = std::make_shared<Ref<DailyRewardController>>();
  const WidgetActions menuActions = {
      {"Play", [] {}},
      {"PlayRateGame", [] {}},
      {"OpenShop", [] {}},
      {"OpenDailyReward",
       [controllerSlot] {
         if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
         if (DailyRewardController* controller = controllerSlot->get()) controller->OpenCalendar();
       }},
  };
  const LayoutWidgets widgets = BuildLayoutWidgets(
      scene, canvas->transform(),
      {DailyCountText("ShopCoins", -340), DailyCountText("ShopAxePicks", 0), DailyCountText("ShopReplacements", 340),
       DailyCaption("ShopCoinsCaption", -340, "CoinsTxt"), DailyCaption("ShopAxePicksCaption", 0, "AxePickTxt"),
       DailyCaption("ShopReplacementsCaption", 340, "ReplaceFigureTxt"),
       DailyMenuButton("btnPlay", 760, "PlayTxt", "Play", Color(0.25f, 0.7f, 0.42f, 1)),
       DailyMenuButton("btnPlayRating", 560, "RatingGameTxt", "PlayRateGame", Color(0.3f, 0.5f, 0.9f, 1)),
       DailyMenuButton("btnShop", 360, "ShopTxt", "OpenShop", Color(0.95f, 0.6f, 0.25f, 1)),
       DailyMenuButton("btnDailyReward", 160, "DailyRewardTxt", "OpenDailyReward", Color(0.6f, 0.4f, 0.85f, 1))},
      menuActions);
  shop.countCoinTxt = widgets.Find<Text>("ShopCoins");
  // Added later than the other controllers because its label has to exist first. It shares that
  // one label with the shop controller, so both refer to the same coin count on screen.
  CoinController& coins = controllers->AddComponent<CoinController>();
  coins.countCoin = shop.countCoinTxt;
  coins.GetCountCoin = true;
  shop.countAxePickTxt = widgets.Find<Text>("ShopAxePicks");
  shop.countReplaceFigureTxt = widgets.Find<Text>("ShopReplacements");

  // Needs both the calendar and the menu's buttons, so it follows the two builds; its address then
  // goes into the slot the reopening button reads.
  DailyRewardController& controller = AddDailyRewardController(
      scene, panel, widgets.Object("btnPlay"), widgets.Object("btnPlayRating"), widgets.Object("btnShop"));
  *controllerSlot = &controller;
  // Placed under the menu's canvas after its widgets, so the prompt covers the menu but stays
  // below the calendar's canvas.
  BuildRateMePanel(scene, canvas->transform());
}

}  // namespace sky

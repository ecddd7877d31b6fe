/*
 * Adds the separately built panels to a main menu whose canvas, widgets and controllers already
 * exist. Each function builds its panel, connects it to the menu where the two must know each
 * other, and, except for the leaderboards, leaves a test in the blockers that tells whether the
 * panel is open. Those tests run long after the function has returned, so they capture a Ref of
 * their own or look the controller up, and do not touch the MainMenuPieces they were made from.
 */
#include "scenes/MainMenuPieces.h"

#include <functional>

#include "economy/CoinController.h"
#include "economy/MaterialLoader.h"
#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "presentation/SettingsController.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShopPanel.h"
#include "services/NicknamePanel.h"
#include "services/OnlineLeaderboard.h"
#include "services/RateMe.h"
#include "world/DailyRewardController.h"
#include "world/LevelController.h"
#include "world/MapBlockers.h"
#include "world/Menu.h"

namespace sky {
namespace {

// A panel under an inactive parent counts as closed, and so does one whose Ref is empty, which
// keeps the blocker tests valid without the panel.
bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void AddDailyRewardPiece(MainMenuPieces& m) {
  const DailyRewardPanel daily = BuildDailyRewardPanel(m.scene);
  m.menu.canvasDailyReward = daily.canvas;
  AddDailyRewardController(m.scene, daily, m.widgets.Object("PlayBtn"), m.widgets.Object("RateGameBtn"),
                           m.widgets.Object("CoinCounter"));
  const Ref<GameObject> canvas = daily.canvas;
  m.blockers.Add([canvas] { return Shown(canvas); });
}

// The menu's coin counter opens the shop; the menu owns the balance and the material catalogue the shop sells.
void AddShopPiece(MainMenuPieces& m) {
  GameObject* economy = m.scene.CreateObject("MenuEconomy");
  economy->AddComponent<MaterialLoader>();
  economy->AddComponent<ShopManager>();
  auto& counter = economy->AddComponent<CoinController>();
  counter.countCoin = m.widgets.Find<Text>("CoinText");
  counter.GetCountCoin = true;
  // An item won from the daily prizes leads to the calendar, which opens over the shop.
  BuildShopPanel(m.scene, m.canvas, {}, [] {
    if (DailyRewardController* daily = DailyRewardController::Instance.get()) daily->OpenCalendar();
  });
  // The controller is looked up at each test, so the answer is simply "not open" while there is no
  // ShopController.
  m.blockers.Add([] { return ShopController::Instance && ShopController::Instance->isOpenShop; });
}

// The settings panel receives the menu's level controller, so WireMenu must have set it before
// this runs.
void AddSettingsPiece(MainMenuPieces& m) {
  SettingsController& settings =
      BuildSettingsPanel(m.scene, m.canvas, m.widgets.Object("MainPanel"), m.menu.levelController.get());
  const Ref<GameObject> panel = settings.PanelSetting;
  m.blockers.Add([panel] { return Shown(panel); });
}

// The leaderboards of both rating games, with their board-size tabs, in place of the menu's empty panel frame.
void AddLeaderboardPiece(MainMenuPieces& m) {
  GameObject* holder = m.scene.CreateObject("MenuLeaderboards");
  AddLeaderboardServices(*holder);
  auto& board = holder->AddComponent<OnlineLeaderboard>();
  board.isMenu = true;
  auto& nickname = holder->AddComponent<NicknamePanel>();
  // The close action holds a Ref and tests it, because the panel's button could be pressed when
  // the menu is gone.
  const Ref<Menu> menu = &m.menu;
  const LeaderboardPieces pieces = BuildLeaderboardPanel(m.scene, m.canvas, board, nickname, [menu] {
    if (menu) menu->CloseLeaderBoard();
  });
  // WireMenu has pointed Menu::LeaderBoardPanel at this frame. Once the frame is destroyed, the
  // menu must be given the new panel, as the last line does, or it would keep referring to the
  // destroyed one.
  if (GameObject* frame = m.widgets.Object("LeaderBoardPanel")) Destroy(frame);
  m.menu.LeaderBoardPanel = pieces.panel;
}

void AddRatingPromptPiece(MainMenuPieces& m) {
  RateMe& prompt = BuildRateMePanel(m.scene, m.canvas);
  const Ref<GameObject> panel = prompt.PanelRateMe;
  m.blockers.Add([panel] { return Shown(panel); });
}

}  // namespace sky

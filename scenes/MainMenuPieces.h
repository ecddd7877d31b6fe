#pragma once
#include "scenes/LayoutWidgets.h"

namespace sky {

class MapBlockers;
class Menu;
class Scene;
class Transform;

// What a piece of the main menu built by its own builder gets: the scene, the menu's canvas and widgets, the menu,
// and the list of panels that keep the pointer away from the world map while open (a piece adds its own test there).
struct MainMenuPieces {
  Scene& scene;
  Transform& canvas;
  const LayoutWidgets& widgets;  // "MainPanel", "PlayBtn", "RateGameBtn", "LeaderBoardPanel", "LeaderBoardContent", ..
  Menu& menu;
  MapBlockers& blockers;
};

// The daily-reward canvas that greets the player: sets Menu::canvasDailyReward, hides "PlayBtn", "RateGameBtn" and
// the shop's button while it shows, and adds its test to the blockers.
void AddDailyRewardPiece(MainMenuPieces& menu);
// The shop's button and panel, with its test (open until 0.3 s after closing) added to the blockers.
void AddShopPiece(MainMenuPieces& menu);
// The leaderboards shown inside "LeaderBoardContent" of the panel that Menu::OpenLeadeBoard shows.
void AddLeaderboardPiece(MainMenuPieces& menu);
// The rating prompt shown on every third start of the menu, with its test added to the blockers.
void AddRatingPromptPiece(MainMenuPieces& menu);

}  // namespace sky

#pragma once
#include "scenes/LayoutWidgets.h"

namespace sky {

class AxePickController;
class NextFigure;
class Scene;
class Board;
struct WorldLayout;

// The power-ups of a board scene: the axe pick and the figure replacement, their controls on the game screen and on
// the pre-game-over panel, the axe the player carries, its strike and the struck cube's fragments.
struct PowerUpControllers {
  AxePickController* axe = nullptr;
  NextFigure* replace = nullptr;
};

// The controllers, made before the widgets so their controls can be bound to them.
PowerUpControllers MakePowerUpControllers(Scene& scene);
// "EquipAxe" (a press action: the same press carries the axe) and "ReplaceFigure".
void AddPowerUpActions(const PowerUpControllers& powerUps, WidgetActions& actions);
// The controls' counts and video signs, the carried axe, the strike animation, and the board's marker and fragments.
void WirePowerUps(Scene& scene, const PowerUpControllers& powerUps, Board& board,
                  const LayoutWidgets& widgets, const WorldLayout& world);

}  // namespace sky

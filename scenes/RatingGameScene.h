#pragma once
#include "scenes/LayoutWidgets.h"
#include "scenes/RatingGameLayout.h"
#include "scenes/RatingGameWorld.h"

namespace sky {

class GameObject;
class PauseController;
class HeightRuler;
class Scene;
class Board;

// The physics layers of the board scenes: the board surface (the only layer the placement ray looks at), the cubes
// of figures and of the board (what the pick-up ray and the axe hit), and the spawn slots.
inline constexpr int kBoardLayer = 8;
inline constexpr int kFigureLayer = 9;
inline constexpr int kSpawnLayer = 10;

// The endless rating games on the 9 by 9 ("RatingGame") and the 7 by 7 board ("RatingGame7x7"), built from
// data/content/ratinggame.json and the figure pools of data/content/figures.json.
void BuildRatingGame(Scene& scene);
void BuildRatingGame7x7(Scene& scene);

// What a board scene is made of, for the scene that adds its own parts to it.
struct BoardScene {
  GameObject* controllers = nullptr;  // the object holding the scene's controllers
  Board* board = nullptr;
  PauseController* pause = nullptr;
  HeightRuler* ruler = nullptr;
  GameObject* canvas = nullptr;
  LayoutWidgets widgets;
  RatingGameWorld world;
};

// The board scene shared by the rating games and the level scenes: the world, the controllers, the game screen of
// the layout with its buttons bound to the controllers (and to extraActions), the tutorial, the ruler and the game
// over.
BoardScene BuildBoardScene(Scene& scene, const RatingGameLayout& layout, const BoardLayout& board, bool isRatingGame,
                           const WidgetActions& extraActions);

}  // namespace sky

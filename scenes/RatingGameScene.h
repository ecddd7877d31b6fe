#pragma once

namespace sky {

class Scene;

// The physics layers of the board scenes: the board surface (the only layer the placement ray looks at), the cubes
// of figures and of the board (what the pick-up ray and the axe hit), and the spawn slots.
inline constexpr int kBoardLayer = 8;
inline constexpr int kFigureLayer = 9;
inline constexpr int kSpawnLayer = 10;

// The endless rating games on the 9 by 9 ("RatingGame") and the 7 by 7 board ("RatingGame7x7"), built from
// data/content/ratinggame.json and the figure pools of data/content/figures.json.
void BuildRatingGame(Scene& scene);
void BuildRatingGame7x7(Scene& scene);

}  // namespace sky

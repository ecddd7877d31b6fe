#pragma once
#include <vector>

#include "app/autoplay/BoardSnapshot.h"

namespace sky {

// The bot's taste in moves, once the board has shown that a figure fits: a completed floor above all, then completed
// lines, then cubes laid against cubes already there, so the free cells stay in few, compact holes.
struct MoveScore {
  static constexpr double kFloor = 10000;
  static constexpr double kLine = 100;
  static constexpr double kContact = 1;
  static constexpr double kNextFloorCube = 3;  // a cube laid one floor up keeps the current floor's cells free
};

// The score of laying cubes on these cells of the current floor (taken: usedSpace of the board before the move).
double ScoreCurrentFloorMove(const std::vector<std::vector<int>>& taken, const std::vector<CellView>& cells);
// The score of laying cubes on these cells of the next floor.
double ScoreNextFloorMove(const std::vector<CellView>& cells);

}  // namespace sky

#pragma once
#include <vector>

#include "app/autoplay/BoardSnapshot.h"

namespace sky {

// The bot's taste in moves, once the board has shown that a figure fits: a completed floor above all, then completed
// lines, then cubes laid against cubes already there and few small holes left, so the free cells stay in compact
// regions that most figures still fit.
struct MoveScore {
  static constexpr double kFloor = 10000;
  static constexpr double kLine = 100;
  static constexpr double kContact = 1;
  static constexpr double kNextFloorCube = 0.5;  // a cube laid one floor up keeps the current floor's cells free
  static constexpr double kSmallHole = 15;  // per free cell left in a hole of one or two cells, which few figures fill
};

// The score of laying cubes on these cells of the current floor (taken: usedSpace of the board before the move).
double ScoreCurrentFloorMove(const std::vector<std::vector<int>>& taken, const std::vector<CellView>& cells);
// The score of laying cubes on these cells of the next floor.
double ScoreNextFloorMove(const std::vector<CellView>& cells);

}  // namespace sky

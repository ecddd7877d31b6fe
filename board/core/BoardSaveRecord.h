#pragma once
#include <cstdint>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/BoardState.h"

namespace sky::core {

// One saved cube: its cell and its material.
struct SavedCube {
  int column = 0;
  int row = 0;
  std::int32_t material = 0;
  bool operator==(const SavedCube&) const = default;
};

// What a board save holds of the board, in cells: the completed floors and the cubes of both floors. The save file
// keeps world positions; persistence turns them into cells and back with the board's geometry.
struct SavedBoard {
  int floors = 0;
  std::vector<SavedCube> currentFloor;
  std::vector<SavedCube> nextFloor;
  bool operator==(const SavedBoard&) const = default;
};

// The board as a save records it (cubes in cell order).
SavedBoard ToSavedBoard(const BoardRules& rules, const BoardState& board);

// The board a save rebuilds: its floors, then every current-floor cube and every next-floor cube planted in order
// (a cube on a taken cell goes on top of it), then the line search and the floor test. Cubes off the board are left
// out; coins are not earned by a rebuild.
BoardState FromSavedBoard(const BoardRules& rules, const SavedBoard& saved);

}  // namespace sky::core

/*
 * Converts a board to lists of cubes and back. Coins are not saved, and line and cover marks are
 * worked out again during the rebuild.
 */
#include "board/core/BoardSaveRecord.h"

namespace sky::core {

SavedBoard ToSavedBoard(const BoardRules& rules, const BoardState& board) {
  SavedBoard saved;
  saved.floors = board.floors;
  const int side = rules.side();
  board.cells.taken.ForEach([&](int cell) {
    saved.currentFloor.push_back({cell % side, cell / side, board.material[static_cast<std::size_t>(cell)]});
  });
  board.cells.upper.ForEach([&](int cell) {
    saved.nextFloor.push_back({cell % side, cell / side, board.upperMaterial[static_cast<std::size_t>(cell)]});
  });
  return saved;
}

BoardState FromSavedBoard(const BoardRules& rules, const SavedBoard& saved) {
  BoardState board;
  board.floors = saved.floors;
  for (const SavedCube& cube : saved.currentFloor) PlantCube(rules, board, cube.column, cube.row, cube.material);
  // Runs after the current-floor loop because PlantCube fills the lower floor wherever a cell is
  // still free there.
  for (const SavedCube& cube : saved.nextFloor) PlantCube(rules, board, cube.column, cube.row, cube.material);
  SettleLinesAndFloors(rules, board);
  return board;
}

}  // namespace sky::core

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/CellBits.h"

namespace sky::core {

// Which floor a figure lands on.
enum class Landing { None, CurrentFloor, NextFloor };

// The cells of the board's two floors.
//   taken     a cube stands on the cell of the current floor
//   fullLine  that cube belongs to a completed row or column: only such cubes can carry one of the next floor
//   covered   that cube carries a cube of the next floor (or was laid hidden): it can carry nothing more
//   upper     a cube stands on the cell of the next floor
struct FloorCells {
  CellBits taken;
  CellBits fullLine;
  CellBits covered;
  CellBits upper;

  // The cells of the next floor a figure may take: above full-line cubes that carry nothing yet.
  CellBits nextFloorFree() const { return taken & fullLine & ~covered; }
  bool operator==(const FloorCells&) const = default;
};

// A whole board: its cells, the cubes' materials, the completed floors and what was earned.
struct BoardState {
  FloorCells cells;
  std::array<std::int32_t, kMaxCells> material{};       // of the current floor's cube on each taken cell
  std::array<std::int32_t, kMaxCells> upperMaterial{};  // of the next floor's cube on each cell
  int floors = 0;
  long long coins = 0;
  bool operator==(const BoardState&) const = default;
};

// The placement test: where a figure with these cells lands. The current floor first (every cell free there), else
// the next floor (every cell above a full-line cube that carries nothing).
Landing LandingOf(const FloorCells& cells, CellBits figure);

// Every row and column of the current floor whose cells are all taken.
CellBits FullLines(const BoardRules& rules, CellBits taken);

// Whether the figure fits anywhere on either floor: a figure of the pool, or any figure built for this board.
bool FitsAnywhere(const BoardRules& rules, const FloorCells& cells, int figure);
bool FitsAnywhere(const BoardRules& rules, const FloorCells& cells, const BoardFigure& figure);

// The lose test over the offered figures (pool indices, -1 for an empty slot): lost when at least one figure is
// offered and none fits anywhere. A full floor is never lost (it completes), and a single cube always fits a floor
// that is not full.
bool IsLost(const BoardRules& rules, const FloorCells& cells, const std::vector<int>& offered);
// The same over figures built for this board (a scene that deals figures of its own).
bool IsLost(const BoardRules& rules, const FloorCells& cells, const std::vector<BoardFigure>& offered);

// What a settle came to.
struct Settled {
  int lines = 0;   // rows and columns newly completed
  int floors = 0;  // floors completed
};

// The line search and the floor test after a change: full rows and columns are marked full-line; a current floor
// with every cell taken is completed (the floor count grows and the next floor's cubes become the current floor,
// carrying nothing and marked again by the line search), for as long as the new floor is full too.
Settled SettleLinesAndFloors(const BoardRules& rules, BoardState& board);

// The floor count grows by one completed floor.
void CountCompletedFloor(BoardState& board);
// The next floor's cubes become the current floor, which carries nothing and has no full lines yet.
void PromoteNextFloor(BoardState& board);

// Lays a figure with these cells where LandingOf says, 1 coin a cube, and settles the board. Nothing changes when it
// fits neither floor.
struct Laid {
  Landing landing = Landing::None;
  Settled settled;
};
Laid LayFigure(const BoardRules& rules, BoardState& board, int figure, Anchor at);

// Direct planting of one cube (rebuilding a saved board): on a free cell of the current floor, else on top of the
// current floor's cube whatever its line (which becomes covered). Earns nothing; the caller settles.
void PlantCube(const BoardRules& rules, BoardState& board, int column, int row, std::int32_t material);

// Takes the top cube off the cell (the next floor's first, then the current floor's) without settling: false when
// the cell holds no cube.
bool TakeTopCube(const BoardRules& rules, BoardState& board, int column, int row);

// The axe: takes the top cube off the cell (the next floor's first, then the current floor's) and settles the lines.
// False when the cell holds no cube.
bool StrikeCube(const BoardRules& rules, BoardState& board, int column, int row);

// The continue after a lost game: the next floor is emptied, so the full-line cubes under it can carry again.
void ClearNextFloor(BoardState& board);

}  // namespace sky::core

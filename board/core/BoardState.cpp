/*
 * Keeps a two-floor board as bit sets and applies moves to it. Placement and loss tests read only
 * the cell sets; changes edit the sets along with the material arrays, then a settle pass marks
 * full lines and completes full floors. LayFigure and StrikeCube settle by themselves, while
 * PlantCube, TakeTopCube and ClearNextFloor do not. An upper cube's cell is also marked covered,
 * so those two sets have to change together.
 */
#include "board/core/BoardState.h"

namespace sky::core {

Landing LandingOf(const FloorCells& cells, CellBits figure) {
  if (figure.none()) return Landing::None;
  if ((figure & cells.taken).none()) return Landing::CurrentFloor;
  if ((figure & ~cells.nextFloorFree()).none()) return Landing::NextFloor;
  return Landing::None;
}

CellBits FullLines(const BoardRules& rules, CellBits taken) {
  CellBits full;
  for (int line = 0; line < rules.side(); ++line) {
    if ((rules.rowCells(line) & ~taken).none()) full |= rules.rowCells(line);
    if ((rules.columnCells(line) & ~taken).none()) full |= rules.columnCells(line);
  }
  return full;
}

bool FitsAnywhere(const BoardRules& rules, const FloorCells& cells, int figure) {
  return FitsAnywhere(rules, cells, rules.figures()[static_cast<std::size_t>(figure)]);
}

bool FitsAnywhere(const BoardRules& rules, const FloorCells& cells, const BoardFigure& figure) {
  // The complement of taken also sets bits past the last cell, so it is cut down to the board
  // before placements are searched.
  if (!PlacementsOf(figure, rules.allCells() & ~cells.taken).none()) return true;
  return !PlacementsOf(figure, cells.nextFloorFree()).none();
}

namespace {

// The lose test over figures handed out one by one (nullptr ends the list).
template <class NextFigure>
bool NoneFits(const BoardRules& rules, const FloorCells& cells, NextFigure next) {
  if ((rules.allCells() & ~cells.taken).none()) return false;
  bool any = false;
  while (const BoardFigure* figure = next()) {
    if (figure->shape.cubes.size() < 2) return false;
    any = true;
    if (FitsAnywhere(rules, cells, *figure)) return false;
  }
  return any;
}

}  // namespace

bool IsLost(const BoardRules& rules, const FloorCells& cells, const std::vector<int>& offered) {
  std::size_t i = 0;
  // The index lives outside the lambda, so each call goes on from the last figure returned and
  // skips empty slots on the way.
  return NoneFits(rules, cells, [&]() -> const BoardFigure* {
    while (i < offered.size() && offered[i] < 0) ++i;
    return i < offered.size() ? &rules.figures()[static_cast<std::size_t>(offered[i++])] : nullptr;
  });
}

bool IsLost(const BoardRules& rules, const FloorCells& cells, const std::vector<BoardFigure>& offered) {
  std::size_t i = 0;
  return NoneFits(rules, cells, [&]() -> const BoardFigure* { return i < offered.size() ? &offered[i++] : nullptr; });
}

namespace {

// The rows and columns full now that were not all marked before.
int CountNewLines(const BoardRules& rules, CellBits taken, CellBits marked) {
  int lines = 0;
  // A line is new while at least one of its cells is unmarked. After a strike clears one cell of a
  // marked line, filling that cell again counts the line again. A cube that completes a row and a
  // column at once counts 2.
  auto isNew = [&](CellBits line) { return (line & ~taken).none() && !(line & ~marked).none(); };
  for (int line = 0; line < rules.side(); ++line)
    lines += (isNew(rules.rowCells(line)) ? 1 : 0) + (isNew(rules.columnCells(line)) ? 1 : 0);
  return lines;
}

}  // namespace

void CountCompletedFloor(BoardState& board) { ++board.floors; }

void PromoteNextFloor(BoardState& board) {
  // The upper sets and materials are copied down before they are cleared.
  board.cells.taken = board.cells.upper;
  board.cells.upper = {};
  board.cells.fullLine = {};
  board.cells.covered = {};
  board.material = board.upperMaterial;
  board.upperMaterial = {};
}

Settled SettleLinesAndFloors(const BoardRules& rules, BoardState& board) {
  Settled settled;
  // A promoted floor may be full too, so the test repeats. The second promotion brings down an
  // empty floor, so one call completes at most two.
  for (;;) {
    const CellBits full = FullLines(rules, board.cells.taken);
    // Counted before the marks are merged, or the new lines would already look marked.
    settled.lines += CountNewLines(rules, board.cells.taken, board.cells.fullLine);
    // Marks are added, not replaced: after a strike breaks a line, its other cubes stay marked and
    // can still carry.
    board.cells.fullLine |= full;
    if (!(rules.allCells() & ~board.cells.taken).none()) return settled;
    CountCompletedFloor(board);
    PromoteNextFloor(board);
    ++settled.floors;
  }
}

Laid LayFigure(const BoardRules& rules, BoardState& board, int figure, Anchor at) {
  Laid laid;
  const std::optional<CellBits> cells = rules.CellsAt(figure, at);
  if (!cells) return laid;
  laid.landing = LandingOf(board.cells, *cells);
  if (laid.landing == Landing::None) return laid;
  const BoardFigure& f = rules.figures()[static_cast<std::size_t>(figure)];
  const int corner = rules.IndexOf(at.column, at.row);
  for (std::size_t i = 0; i < f.cubeBits.size(); ++i) {
    // Each cube's offset is added to the corner's index. On a side of 9, a corner at column 2, row
    // 1 is cell 11, and an offset of 9 gives cell 20, one row below.
    const auto cell = static_cast<std::size_t>(corner + f.cubeBits[i]);
    if (laid.landing == Landing::CurrentFloor)
      board.material[cell] = f.shape.materials[i];
    else
      board.upperMaterial[cell] = f.shape.materials[i];
  }
  if (laid.landing == Landing::CurrentFloor) {
    board.cells.taken |= *cells;
  } else {
    board.cells.upper |= *cells;
    board.cells.covered |= *cells;
  }
  board.coins += cells->count();
  laid.settled = SettleLinesAndFloors(rules, board);
  return laid;
}

void PlantCube(const BoardRules& rules, BoardState& board, int column, int row, std::int32_t material) {
  if (column < 0 || row < 0 || column >= rules.side() || row >= rules.side()) return;
  const int cell = rules.IndexOf(column, row);
  if (!board.cells.taken.test(cell)) {
    board.cells.taken.set(cell);
    board.material[static_cast<std::size_t>(cell)] = material;
    return;
  }
  // Reached when the lower cell is taken. A further cube on the same cell changes only the upper
  // material, as both bits are already set.
  board.cells.upper.set(cell);
  board.cells.covered.set(cell);
  board.upperMaterial[static_cast<std::size_t>(cell)] = material;
}

bool TakeTopCube(const BoardRules& rules, BoardState& board, int column, int row) {
  if (column < 0 || row < 0 || column >= rules.side() || row >= rules.side()) return false;
  const int cell = rules.IndexOf(column, row);
  if (board.cells.upper.test(cell)) {
    board.cells.upper.reset(cell);
    // The cube below is uncovered and can carry again if it is still marked full-line.
    board.cells.covered.reset(cell);
    board.upperMaterial[static_cast<std::size_t>(cell)] = 0;
  } else if (board.cells.taken.test(cell)) {
    board.cells.taken.reset(cell);
    board.cells.fullLine.reset(cell);
    board.cells.covered.reset(cell);
    board.material[static_cast<std::size_t>(cell)] = 0;
  } else {
    return false;
  }
  return true;
}

bool StrikeCube(const BoardRules& rules, BoardState& board, int column, int row) {
  if (!TakeTopCube(rules, board, column, row)) return false;
  SettleLinesAndFloors(rules, board);
  return true;
}

void ClearNextFloor(BoardState& board) {
  // Must come before upper is emptied, since it tells which covers to lift. Cells covered without
  // an upper cube stay covered.
  board.cells.covered &= ~board.cells.upper;
  board.cells.upper = {};
  board.upperMaterial = {};
}

}  // namespace sky::core

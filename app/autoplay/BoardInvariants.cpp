/*
 * Tests one BoardSnapshot against the board's rules and returns a violation, with its cells or
 * counts as text, for what it finds broken. CheckBoardInvariants sorts the current floor's cubes
 * into a per-cell table once and hands it to the checks that need it. The checks append to one
 * shared list, leave the snapshot unchanged and do not depend on each other's findings. The tables
 * point into the snapshot's own vectors, so the snapshot must stay alive and unmodified while they
 * are in use.
 */
#include "app/autoplay/BoardInvariants.h"

#include <algorithm>
#include <set>

namespace sky {
namespace {

using Violations = std::vector<InvariantViolation>;

std::string CellText(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

// The board is square, so countBlock bounds columns and rows alike. With a count of zero or less
// no cell is on the board.
bool OnBoard(const BoardSnapshot& b, int column, int row) {
  return column >= 0 && row >= 0 && column < b.countBlock && row < b.countBlock;
}

// The cubes of one floor per cell of the board, in a flat table [column * side + row]; cubes off the board apart.
struct FloorCells {
  int side = 0;
  // A cell keeps a list rather than a single cube, so that two cubes on one cell can be seen and
  // reported.
  std::vector<std::vector<const CubeView*>> cells;
  std::vector<const CubeView*> offBoard;

  // side must stay declared before cells, because members are initialised in that order and side
  // gives the table its size. A negative countBlock becomes side 0: the table is empty and every
  // cube lands in offBoard.
  FloorCells(const BoardSnapshot& b, const std::vector<CubeView>& floor)
      : side(std::max(b.countBlock, 0)), cells(static_cast<std::size_t>(side * side)) {
    for (const CubeView& c : floor)
      (OnBoard(b, c.column, c.row) ? cells[Index(c.column, c.row)] : offBoard).push_back(&c);
  }
  // Does no range check, so callers must pass a cell on the board. With side 8, column 2 and row 3
  // give 2 * 8 + 3 = 19.
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(column * side + row); }
  const std::vector<const CubeView*>& At(int column, int row) const { return cells[Index(column, row)]; }
};

// Compares the table of codes with the cubes really standing on the current floor: 1 must have a
// cube, 0 must have none, and another code is a violation in itself.
void CheckUsedSpace(const BoardSnapshot& b, const FloorCells& current, Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::UsedSpace, std::move(detail)}); };
  for (const CubeView* c : current.offBoard) add("a cube stands off the board at " + CellText(c->column, c->row));
  if (static_cast<int>(b.usedSpace.size()) != b.countBlock) {
    add("the table has " + std::to_string(b.usedSpace.size()) + " columns, not " + std::to_string(b.countBlock));
    // With the wrong number of columns the loop below could index past the table, so the check
    // ends here. A column of the wrong length is only skipped, and the others are still compared.
    return;
  }
  for (int column = 0; column < b.countBlock; ++column) {
    const auto& codes = b.usedSpace[static_cast<std::size_t>(column)];
    if (static_cast<int>(codes.size()) != b.countBlock) {
      add("column " + std::to_string(column) + " has " + std::to_string(codes.size()) + " rows");
      continue;
    }
    for (int row = 0; row < b.countBlock; ++row) {
      const int code = codes[static_cast<std::size_t>(row)];
      // The tests below are independent, so one cell can break two rules: code 0 under two cubes
      // is reported both as free under a cube and as holding 2 cubes.
      const std::size_t cubes = current.At(column, row).size();
      if (code == 1 && cubes == 0) add(CellText(column, row) + " is taken with no cube on it");
      if (code == 0 && cubes > 0) add(CellText(column, row) + " is free under a cube");
      if (code != 0 && code != 1) add(CellText(column, row) + " holds the code " + std::to_string(code));
      if (cubes > 1) add(CellText(column, row) + " holds " + std::to_string(cubes) + " cubes");
    }
  }
}

// Checks both directions: each key on the board needs a cube, then each occupied cell needs a key.
// The keyed flags gathered in the first pass answer the second.
void CheckDict(const BoardSnapshot& b, const FloorCells& current, Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::Dict, std::move(detail)}); };
  if (!b.dictKeysWhole) add("a key is not a whole cell");
  std::vector<bool> keyed(current.cells.size(), false);
  for (const CellView& key : b.dictKeys) {
    if (!OnBoard(b, key.column, key.row)) {
      add("key " + CellText(key.column, key.row) + " is off the board");
      continue;
    }
    keyed[current.Index(key.column, key.row)] = true;
    if (current.At(key.column, key.row).empty()) add("key " + CellText(key.column, key.row) + " has no cube");
  }
  for (int column = 0; column < current.side; ++column)
    for (int row = 0; row < current.side; ++row)
      if (!current.At(column, row).empty() && !keyed[current.Index(column, row)])
        add("no key for the cube at " + CellText(column, row));
}

// A next-floor cube must be alone on its cell and stand on a current-floor cube that is both
// isFullLine and isUp. CheckCovered tests the opposite direction, from the isUp cube to the one
// above it.
void CheckNextFloor(const BoardSnapshot& b, const FloorCells& current, Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::NextFloor, std::move(detail)}); };
  const FloorCells next(b, b.nextFloor);
  for (const CubeView* c : next.offBoard) add("the cube at " + CellText(c->column, c->row) + " stands off the board");
  for (int column = 0; column < next.side; ++column)
    for (int row = 0; row < next.side; ++row) {
      const std::size_t tops = next.At(column, row).size();
      if (tops == 0) continue;
      const std::string at = CellText(column, row);
      if (tops > 1) add(at + " carries " + std::to_string(tops) + " cubes");
      const auto& below = current.At(column, row);
      if (below.empty()) {
        add("the cube at " + at + " stands on nothing");
        continue;
      }
      const bool carries =
          std::any_of(below.begin(), below.end(), [](const CubeView* c) { return c->isFullLine && c->isUp; });
      if (!carries) add("the cube at " + at + " stands on a cube that is not a covered full-line cube");
    }
}

// One coin is due for each cube laid. The session takes its coin baseline and resets its cube
// tally together, in WatchBoard, so the two totals cover the same stretch of play.
void CheckCoins(const BoardSnapshot& b, Violations& out) {
  if (b.coinsEarned != b.cubesLaid)
    out.push_back({Invariant::Coins,
                   std::to_string(b.coinsEarned) + " coins for " + std::to_string(b.cubesLaid) + " cubes laid"});
}

void CheckHeldFigure(const BoardSnapshot& b, Violations& out) {
  if (!b.figureHeld) return;
  const auto add = [&](std::string detail) { out.push_back({Invariant::HeldFigure, std::move(detail)}); };
  if (!b.heldFigureOffered) add("the held figure is no longer offered");
  // Cubes are matched by id, not by cell, so a held cube is found wherever on the floor it is.
  const auto onFloor = [](const std::vector<CubeView>& floor, std::uintptr_t id) {
    return std::any_of(floor.begin(), floor.end(), [id](const CubeView& c) { return c.id == id; });
  };
  for (std::uintptr_t id : b.heldCubes)
    if (onFloor(b.currentFloor, id) || onFloor(b.nextFloor, id)) {
      add("a cube of the held figure is on the board");
      // One report stands for the whole figure, however many of its cubes are on the board.
      break;
    }
}

// freeCellsBefore comes from the previous frame's snapshot, since the completed floor has to be
// judged as it was before the count went up. One floor completed after a frame with 3 free cells
// is a violation.
void CheckFloorFull(const BoardSnapshot& b, Violations& out) {
  if (b.floorsCompleted > 0 && b.freeCellsBefore > 0)
    out.push_back(
        {Invariant::FloorFull, "a floor completed with " + std::to_string(b.freeCellsBefore) + " free cells"});
}

void CheckLinesMarked(const BoardSnapshot& b, const FloorCells& current, Violations& out) {
  // A line sweep may still be under way on an unsettled board, so marks are checked only once it
  // has settled.
  if (!b.settled) return;
  const auto full = [&](int column, int row) { return !current.At(column, row).empty(); };
  // A cell can lie in a full row and a full column, and this set lets it be reported once. The
  // line with the lower index names it: for the cube at (2, 5) column 2 is checked before row 5.
  // On equal indexes the row comes first.
  std::set<std::pair<int, int>> reported;
  const auto checkLine = [&](bool isRow, int line) {
    // The first empty cell ends the check, as a line with a gap needs no marks.
    for (int cell = 0; cell < current.side; ++cell)
      if (!(isRow ? full(cell, line) : full(line, cell))) return;
    for (int cell = 0; cell < current.side; ++cell) {
      const int column = isRow ? cell : line, row = isRow ? line : cell;
      for (const CubeView* c : current.At(column, row))
        if (!c->isFullLine && reported.insert({column, row}).second)
          out.push_back({Invariant::LinesMarked, std::string(isRow ? "row " : "column ") + std::to_string(line) +
                                                     " is full but the cube at " + CellText(column, row) +
                                                     " is not marked"});
    }
  };
  for (int line = 0; line < current.side; ++line) {
    checkLine(true, line);
    checkLine(false, line);
  }
}

void CheckCovered(const BoardSnapshot& b, const FloorCells& current, Violations& out) {
  const FloorCells next(b, b.nextFloor);
  for (int column = 0; column < current.side; ++column)
    for (int row = 0; row < current.side; ++row)
      for (const CubeView* c : current.At(column, row))
        if (c->isUp && next.At(column, row).empty())
          out.push_back({Invariant::Covered, "the cube at " + CellText(column, row) + " is covered by nothing"});
}

}  // namespace

// The session puts this name in front of the detail to form the fault text, which it also uses to
// recognise repeats, so each rule needs a name of its own.
const char* InvariantName(Invariant invariant) {
  switch (invariant) {
    case Invariant::UsedSpace:
      return "usedSpace";
    case Invariant::Dict:
      return "dict";
    case Invariant::NextFloor:
      return "nextFloor";
    case Invariant::Coins:
      return "coins";
    case Invariant::HeldFigure:
      return "heldFigure";
    case Invariant::FloorFull:
      return "floorFull";
    case Invariant::LinesMarked:
      return "linesMarked";
    case Invariant::Covered:
      return "covered";
    case Invariant::Core:
      return "core";
    case Invariant::View:
      return "view";
  }
  return "?";
}

// The order of the checks is the order of the findings, and so decides which faults get into the
// session's short list when a frame breaks many rules.
std::vector<InvariantViolation> CheckBoardInvariants(const BoardSnapshot& board) {
  Violations out;
  const FloorCells current(board, board.currentFloor);
  CheckUsedSpace(board, current, out);
  CheckDict(board, current, out);
  CheckNextFloor(board, current, out);
  CheckCoins(board, out);
  CheckHeldFigure(board, out);
  CheckFloorFull(board, out);
  CheckLinesMarked(board, current, out);
  CheckCovered(board, current, out);
  return out;
}

}  // namespace sky

#include "app/autoplay/BoardInvariants.h"

#include <algorithm>
#include <map>
#include <set>

namespace sky {
namespace {

using Violations = std::vector<InvariantViolation>;

std::string CellText(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

bool OnBoard(const BoardSnapshot& b, int column, int row) {
  return column >= 0 && row >= 0 && column < b.countBlock && row < b.countBlock;
}

std::map<CellView, std::vector<const CubeView*>> CubesByCell(const std::vector<CubeView>& floor) {
  std::map<CellView, std::vector<const CubeView*>> cells;
  for (const CubeView& c : floor) cells[{c.column, c.row}].push_back(&c);
  return cells;
}

void CheckUsedSpace(const BoardSnapshot& b, const std::map<CellView, std::vector<const CubeView*>>& current,
                    Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::UsedSpace, std::move(detail)}); };
  if (static_cast<int>(b.usedSpace.size()) != b.countBlock) {
    add("the table has " + std::to_string(b.usedSpace.size()) + " columns, not " + std::to_string(b.countBlock));
    return;
  }
  for (int column = 0; column < b.countBlock; ++column) {
    const auto& cells = b.usedSpace[static_cast<std::size_t>(column)];
    if (static_cast<int>(cells.size()) != b.countBlock) {
      add("column " + std::to_string(column) + " has " + std::to_string(cells.size()) + " rows");
      continue;
    }
    for (int row = 0; row < b.countBlock; ++row) {
      const int code = cells[static_cast<std::size_t>(row)];
      const auto found = current.find({column, row});
      const std::size_t cubes = found == current.end() ? 0 : found->second.size();
      if (code == 1 && cubes == 0) add(CellText(column, row) + " is taken with no cube on it");
      if (code == 0 && cubes > 0) add(CellText(column, row) + " is free under a cube");
      if (code != 0 && code != 1) add(CellText(column, row) + " holds the code " + std::to_string(code));
      if (cubes > 1) add(CellText(column, row) + " holds " + std::to_string(cubes) + " cubes");
    }
  }
  for (const auto& [cell, cubes] : current)
    if (!OnBoard(b, cell.column, cell.row)) add("a cube stands off the board at " + CellText(cell.column, cell.row));
}

void CheckDict(const BoardSnapshot& b, const std::map<CellView, std::vector<const CubeView*>>& current,
               Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::Dict, std::move(detail)}); };
  if (!b.dictKeysWhole) add("a key is not a whole cell");
  const std::set<CellView> keys(b.dictKeys.begin(), b.dictKeys.end());
  for (const CellView& key : keys)
    if (!current.contains(key)) add("key " + CellText(key.column, key.row) + " has no cube");
  for (const auto& [cell, cubes] : current)
    if (!keys.contains(cell)) add("no key for the cube at " + CellText(cell.column, cell.row));
}

void CheckNextFloor(const BoardSnapshot& b, const std::map<CellView, std::vector<const CubeView*>>& current,
                    Violations& out) {
  const auto add = [&](std::string detail) { out.push_back({Invariant::NextFloor, std::move(detail)}); };
  for (const auto& [cell, tops] : CubesByCell(b.nextFloor)) {
    const std::string at = CellText(cell.column, cell.row);
    if (tops.size() > 1) add(at + " carries " + std::to_string(tops.size()) + " cubes");
    const auto below = current.find(cell);
    if (below == current.end()) {
      add("the cube at " + at + " stands on nothing");
      continue;
    }
    const bool carries = std::any_of(below->second.begin(), below->second.end(),
                                     [](const CubeView* c) { return c->isFullLine && c->isUp; });
    if (!carries) add("the cube at " + at + " stands on a cube that is not a covered full-line cube");
  }
}

void CheckCoins(const BoardSnapshot& b, Violations& out) {
  if (b.coinsEarned != b.cubesLaid)
    out.push_back({Invariant::Coins, std::to_string(b.coinsEarned) + " coins for " + std::to_string(b.cubesLaid) +
                                         " cubes laid"});
}

void CheckHeldFigure(const BoardSnapshot& b, Violations& out) {
  if (!b.figureHeld) return;
  const auto add = [&](std::string detail) { out.push_back({Invariant::HeldFigure, std::move(detail)}); };
  if (!b.heldFigureOffered) add("the held figure is no longer offered");
  std::set<std::uintptr_t> laid;
  for (const CubeView& c : b.currentFloor) laid.insert(c.id);
  for (const CubeView& c : b.nextFloor) laid.insert(c.id);
  for (std::uintptr_t id : b.heldCubes)
    if (laid.contains(id)) {
      add("a cube of the held figure is on the board");
      break;
    }
}

}  // namespace

const char* InvariantName(Invariant invariant) {
  switch (invariant) {
    case Invariant::UsedSpace: return "usedSpace";
    case Invariant::Dict: return "dict";
    case Invariant::NextFloor: return "nextFloor";
    case Invariant::Coins: return "coins";
    case Invariant::HeldFigure: return "heldFigure";
  }
  return "?";
}

std::vector<InvariantViolation> CheckBoardInvariants(const BoardSnapshot& board) {
  Violations out;
  const auto current = CubesByCell(board.currentFloor);
  CheckUsedSpace(board, current, out);
  CheckDict(board, current, out);
  CheckNextFloor(board, current, out);
  CheckCoins(board, out);
  CheckHeldFigure(board, out);
  return out;
}

}  // namespace sky

/*
 * Rates a possible move by comparing the code table before and after it. A move on the current
 * floor is scored from the floor and lines it completes, its contacts and the small holes it makes
 * or closes; a move on the next floor counts only its cubes. The tables are taken to be square,
 * since the column count also bounds the rows.
 */
#include "app/autoplay/MoveScore.h"

#include <utility>

namespace sky {
namespace {

using Table = std::vector<std::vector<int>>;

int Side(const Table& t) { return static_cast<int>(t.size()); }

bool Filled(const Table& t, int column, int row) {
  if (column < 0 || row < 0 || column >= Side(t) || row >= Side(t)) return true;  // the edge holds like a cube
  return t[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] != 0;
}

bool RowFull(const Table& t, int row) {
  for (int c = 0; c < Side(t); ++c)
    if (!Filled(t, c, row)) return false;
  return true;
}

bool ColumnFull(const Table& t, int column) {
  for (int r = 0; r < Side(t); ++r)
    if (!Filled(t, column, r)) return false;
  return true;
}

int FullLines(const Table& t) {
  int lines = 0;
  // A cube that completes both its row and its column adds two lines.
  for (int i = 0; i < Side(t); ++i) lines += (RowFull(t, i) ? 1 : 0) + (ColumnFull(t, i) ? 1 : 0);
  return lines;
}

bool AllFull(const Table& t) {
  for (int r = 0; r < Side(t); ++r)
    if (!RowFull(t, r)) return false;
  return true;
}

// Free cells in regions (side by side, not corner to corner) of one or two cells.
int CellsInSmallHoles(const Table& t) {
  const int side = Side(t);
  std::vector<int> region(static_cast<std::size_t>(side * side), -1);
  std::vector<int> sizes;
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r) {
      if (Filled(t, c, r) || region[static_cast<std::size_t>(c * side + r)] >= 0) continue;
      const int id = static_cast<int>(sizes.size());
      sizes.push_back(0);
      stack.assign(1, {c, r});
      // Cells are marked when they are pushed, not when popped, so no cell enters the stack twice
      // or is counted twice.
      region[static_cast<std::size_t>(c * side + r)] = id;
      while (!stack.empty()) {
        const auto [x, z] = stack.back();
        stack.pop_back();
        ++sizes.back();
        for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, nz = z + dz;
          // Filled must come first: it answers true off the board, which keeps the region lookup
          // within its table.
          if (Filled(t, nx, nz) || region[static_cast<std::size_t>(nx * side + nz)] >= 0) continue;
          region[static_cast<std::size_t>(nx * side + nz)] = id;
          stack.push_back({nx, nz});
        }
      }
    }
  int small = 0;
  for (int size : sizes)
    if (size <= 2) small += size;
  return small;
}

}  // namespace

double ScoreCurrentFloorMove(const Table& taken, const std::vector<CellView>& cells) {
  Table after = taken;
  for (const CellView& c : cells)
    if (c.column >= 0 && c.row >= 0 && c.column < Side(after) && c.row < Side(after))
      after[static_cast<std::size_t>(c.column)][static_cast<std::size_t>(c.row)] = 1;
  int contacts = 0;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // Contacts are counted against the table before the move, so cubes of the figure do not count
  // each other. A single cube in an empty corner scores 2, for the two edges.
  for (const CellView& c : cells)
    for (const auto& step : kSteps) contacts += Filled(taken, c.column + step[0], c.row + step[1]) ? 1 : 0;
  // Only differences count, so lines and holes that were there before do not favour any move.
  const int newLines = FullLines(after) - FullLines(taken);
  const int newSmallHoles = CellsInSmallHoles(after) - CellsInSmallHoles(taken);
  // One new line, 6 contacts and one new single-cell hole give 100 + 6 - 15 = 91. Filling such a
  // hole makes newSmallHoles -1, which adds 15.
  return (AllFull(after) ? MoveScore::kFloor : 0) + MoveScore::kLine * newLines + MoveScore::kContact * contacts -
         MoveScore::kSmallHole * newSmallHoles;
}

double ScoreNextFloorMove(const std::vector<CellView>& cells) {
  return MoveScore::kNextFloorCube * static_cast<double>(cells.size());
}

}  // namespace sky

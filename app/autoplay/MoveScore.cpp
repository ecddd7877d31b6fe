#include "app/autoplay/MoveScore.h"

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
  for (int i = 0; i < Side(t); ++i) lines += (RowFull(t, i) ? 1 : 0) + (ColumnFull(t, i) ? 1 : 0);
  return lines;
}

bool AllFull(const Table& t) {
  for (int r = 0; r < Side(t); ++r)
    if (!RowFull(t, r)) return false;
  return true;
}

}  // namespace

double ScoreCurrentFloorMove(const Table& taken, const std::vector<CellView>& cells) {
  Table after = taken;
  for (const CellView& c : cells)
    if (c.column >= 0 && c.row >= 0 && c.column < Side(after) && c.row < Side(after))
      after[static_cast<std::size_t>(c.column)][static_cast<std::size_t>(c.row)] = 1;
  int contacts = 0;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const CellView& c : cells)
    for (const auto& step : kSteps) contacts += Filled(taken, c.column + step[0], c.row + step[1]) ? 1 : 0;
  const int newLines = FullLines(after) - FullLines(taken);
  return (AllFull(after) ? MoveScore::kFloor : 0) + MoveScore::kLine * newLines + MoveScore::kContact * contacts;
}

double ScoreNextFloorMove(const std::vector<CellView>& cells) {
  return MoveScore::kNextFloorCube * static_cast<double>(cells.size());
}

}  // namespace sky

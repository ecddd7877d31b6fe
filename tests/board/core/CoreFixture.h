#pragma once
#include <string>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/BoardState.h"

namespace sky::core::testing {

// A few figure kinds on a board of any side: a single cube, a domino across, an L of three, a line of three down.
inline BoardRules SmallRules(int side) {
  std::vector<FigureShape> shapes = {
      {"Single", {{0, 0}}, {1}},
      {"Line2H", {{0, 0}, {1, 0}}, {2, 2}},
      {"Corner", {{0, 0}, {1, 0}, {0, 1}}, {3, 3, 3}},
      {"Line3V", {{0, 0}, {0, 1}, {0, 2}}, {4, 4, 4}},
  };
  return BoardRules(side, shapes, {1, 1, 1, 1});
}
inline constexpr int kSingle = 0, kLine2H = 1, kCorner = 2, kLine3V = 3;

// Cells from a picture: one string per row, '#' a taken cell.
inline CellBits CellsOfPicture(const BoardRules& rules, const std::vector<std::string>& rows) {
  CellBits cells;
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t column = 0; column < rows[row].size(); ++column)
      if (rows[row][column] == '#') cells.set(rules.IndexOf(static_cast<int>(column), static_cast<int>(row)));
  return cells;
}

}  // namespace sky::core::testing

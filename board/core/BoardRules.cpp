/*
 * Works out in advance the cell sets the rules need: the whole board, its rows and columns, and
 * each figure's cells and possible corners. A figure is first moved so that its bounding box
 * starts at cell (0, 0), which makes placing it a plain shift of its mask. Two further methods
 * convert between that box's corner and the cell of the first cube.
 */
#include "board/core/BoardRules.h"

#include <algorithm>
#include <stdexcept>

namespace sky::core {

BoardRules::BoardRules(int side, std::vector<FigureShape> shapes, std::vector<float> ranges) : side_(side) {
  if (side < 1 || side > kMaxSide) throw std::invalid_argument("a board has 1 to 11 cells a side");
  all_ = CellBits::FirstCells(side * side);
  for (int line = 0; line < side; ++line) {
    CellBits row, column;
    for (int cell = 0; cell < side; ++cell) {
      row.set(IndexOf(cell, line));
      column.set(IndexOf(line, cell));
    }
    rows_.push_back(row);
    columns_.push_back(column);
  }
  // A shape keeps its pool index even when it gets no cells, and one without a matching range gets
  // 0.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    figures_.push_back(FigureOnBoard(side, std::move(shapes[i]), i < ranges.size() ? ranges[i] : 0.0f));
}

BoardFigure FigureOnBoard(int side, FigureShape shape, float range) {
  BoardFigure figure;
  figure.shape = std::move(shape);
  figure.range = range;
  figure.shape.materials.resize(figure.shape.cubes.size(), 0);
  if (figure.shape.cubes.empty()) return figure;
  int minC = figure.shape.cubes[0].column, maxC = minC, minR = figure.shape.cubes[0].row, maxR = minR;
  for (const CellOffset& c : figure.shape.cubes) {
    minC = std::min(minC, c.column), maxC = std::max(maxC, c.column);
    minR = std::min(minR, c.row), maxR = std::max(maxR, c.row);
  }
  figure.minColumn = minC;
  figure.minRow = minR;
  figure.width = maxC - minC + 1;
  figure.height = maxR - minR + 1;
  // With no anchors and an empty mask, the figure finds no placement and CellsAt refuses it.
  if (figure.width > side || figure.height > side) return figure;
  const auto indexOf = [side](int column, int row) { return row * side + column; };
  for (const CellOffset& c : figure.shape.cubes) {
    figure.mask.set(indexOf(c.column - minC, c.row - minR));
    figure.cubeBits.push_back(indexOf(c.column - minC, c.row - minR));
  }
  // On a side of 7, a figure 3 wide and 2 high gets columns 0 to 4 and rows 0 to 5, 30 corners.
  for (int row = 0; row + figure.height <= side; ++row)
    for (int column = 0; column + figure.width <= side; ++column) figure.anchors.set(indexOf(column, row));
  return figure;
}

std::vector<float> BoardRules::ranges() const {
  std::vector<float> r;
  for (const BoardFigure& f : figures_) r.push_back(f.range);
  return r;
}

std::optional<CellBits> BoardRules::CellsAt(int figure, Anchor at) const {
  if (figure < 0 || figure >= static_cast<int>(figures_.size())) return std::nullopt;
  const BoardFigure& f = figures_[static_cast<std::size_t>(figure)];
  // Without the width test, a cube past the right edge would wrap into the next row when shifted.
  if (f.mask.none() || at.column < 0 || at.row < 0 || at.column + f.width > side_ || at.row + f.height > side_)
    return std::nullopt;
  return f.mask << IndexOf(at.column, at.row);
}

Anchor BoardRules::FirstCubeCell(int figure, Anchor at) const {
  const BoardFigure& f = figures_[static_cast<std::size_t>(figure)];
  const CellOffset first = f.shape.cubes.empty() ? CellOffset{} : f.shape.cubes.front();
  return {at.column + first.column - f.minColumn, at.row + first.row - f.minRow};
}

// The inverse of FirstCubeCell: with a first offset of 1 and a minColumn of -1, column 5 gives
// anchor column 3, and 3 gives 5 back.
Anchor BoardRules::AnchorOfFirstCube(int figure, int column, int row) const {
  const BoardFigure& f = figures_[static_cast<std::size_t>(figure)];
  const CellOffset first = f.shape.cubes.empty() ? CellOffset{} : f.shape.cubes.front();
  return {column - first.column + f.minColumn, row - first.row + f.minRow};
}

}  // namespace sky::core

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/core/CellBits.h"

namespace sky::core {

// Boards are square, 7 or 9 cells a side; the cell sets hold up to 11 by 11.
inline constexpr int kMaxSide = 11;
inline constexpr int kMaxCells = kMaxSide * kMaxSide;

// A cube's place inside its figure, in cells: column along world x, row along world z.
struct CellOffset {
  int column = 0;
  int row = 0;
  bool operator==(const CellOffset&) const = default;
};

// A figure kind as the rules see it: where its cubes are and which material each wears.
struct FigureShape {
  std::string kind;
  std::vector<CellOffset> cubes;  // in the template's order; the first is the cube a drag carries
  std::vector<int> materials;     // one per cube
};

// A figure of the pool on a board of one size: its cells as bits with its top-left corner on cell (0, 0).
struct BoardFigure {
  FigureShape shape;
  float range = 0;  // the chance of being kept when drawn for a slot
  int width = 0;
  int height = 0;
  int minColumn = 0;  // the figure's offsets from its top-left corner are its cubes' offsets minus these
  int minRow = 0;
  CellBits mask;
  CellBits anchors;           // the top-left corners that keep every cube on the board
  std::vector<int> cubeBits;  // each cube's bit with the corner on cell (0, 0)
};

// The figure of this shape on a board of `side` cells: a figure wider or taller than the board gets no cells.
BoardFigure FigureOnBoard(int side, FigureShape shape, float range = 0);

// Every top-left corner (as its cell's bit) at which all the figure's cells are in `free`.
inline CellBits PlacementsOf(const BoardFigure& f, CellBits free) {
  CellBits fits = f.anchors;
  for (int bit : f.cubeBits) fits &= free >> bit;
  return fits;
}

// Where a figure goes: its top-left corner on a cell. Cube k stands on (column + offset.column - minColumn, row +
// offset.row - minRow).
struct Anchor {
  int column = 0;
  int row = 0;
  bool operator==(const Anchor&) const = default;
};

// The fixed part of the game: the board's side and the pool of figures it deals from.
class BoardRules {
 public:
  BoardRules(int side, std::vector<FigureShape> shapes, std::vector<float> ranges);

  int side() const { return side_; }
  int cellCount() const { return side_ * side_; }
  int IndexOf(int column, int row) const { return row * side_ + column; }
  const std::vector<BoardFigure>& figures() const { return figures_; }
  std::vector<float> ranges() const;
  CellBits allCells() const { return all_; }
  CellBits rowCells(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  CellBits columnCells(int column) const { return columns_[static_cast<std::size_t>(column)]; }

  // The cells of the figure with its top-left corner on the anchor; nothing when a cube would be off the board.
  std::optional<CellBits> CellsAt(int figure, Anchor at) const;
  // The cell of the figure's first cube placed at the anchor (where a drag carries it), and back.
  Anchor FirstCubeCell(int figure, Anchor at) const;
  Anchor AnchorOfFirstCube(int figure, int column, int row) const;
  // Every top-left corner (as its cell's bit) at which all the figure's cells are in `free`.
  CellBits Placements(int figure, CellBits free) const {
    return PlacementsOf(figures_[static_cast<std::size_t>(figure)], free);
  }
  Anchor AnchorOfBit(int bit) const { return {bit % side_, bit / side_}; }

 private:
  int side_;
  std::vector<BoardFigure> figures_;
  CellBits all_;
  std::vector<CellBits> rows_;
  std::vector<CellBits> columns_;
};

}  // namespace sky::core

#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/FigureCatalogue.h"

namespace sky {

// The cells a figure's cubes cover, as the smallest box around them.
struct FigureExtent {
  int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  int width() const { return maxX - minX + 1; }
  int height() const { return maxZ - minZ + 1; }
};
FigureExtent ExtentOf(const std::vector<FigureCubeTemplate>& cubes);  // cubes must not be empty

// Where a cube sits relative to the figure's root, in world units of a board with cells of size 1: the cubes are
// centred on the root, which keeps the drag limits symmetric and the figure centred in its slot.
struct FigureLocalPosition {
  float x = 0.0f;
  float z = 0.0f;
};
FigureLocalPosition LocalPosition(const FigureKind& figure, std::size_t cube);

// Why the figure's drag limits do not fit a board of `countBlock` cells a side (cell size 1, centred on x = 0,
// z = -4.5): held at its limits, its cubes must reach the first and last column and the last row and go no further,
// none of them on or near the border between two cells. Nothing when they fit.
std::optional<std::string> DragLimitProblem(const FigureKind& figure, int countBlock);

}  // namespace sky

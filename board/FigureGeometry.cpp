#include "board/FigureGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/json/FloatText.h"

namespace sky {
namespace {

constexpr float kBoardCentreZ = -4.5f;
constexpr int kSmallBoard = 7;

// How close to the border between two cells a cube held at a limit may come. A cube on a border is given to the
// even cell, so two cubes of one figure half a cell apart from their borders can share a cell.
constexpr float kBorderMargin = 0.1f;

// A world coordinate in cells (cell size 1), the way the board maps points: the sum in single precision. Whole
// numbers are cell centres.
float CellCoordinate(float world, float boardCentre, int countBlock) {
  return static_cast<float>(countBlock) * 0.5f + (world - boardCentre) - 0.5f;
}

// The board's cell under a cell coordinate: the nearest cell, halves going to the even one.
int CellAt(float coordinate) { return static_cast<int>(std::nearbyint(static_cast<double>(coordinate))); }

bool NearBorder(float coordinate) {
  return std::abs(coordinate - static_cast<float>(CellAt(coordinate))) > 0.5f - kBorderMargin;
}

std::string Board(int countBlock) { return std::to_string(countBlock) + " by " + std::to_string(countBlock) + " board"; }

std::string Reach(const char* what, const char* axis, float at, int reached, int wanted, int countBlock) {
  return std::string("has an \"offset\" that does not fit a ") + Board(countBlock) + ": held at " + axis + " = " +
         FormatFloat(at) + " its cubes reach " + what + " " + std::to_string(reached) + " instead of " +
         std::to_string(wanted);
}

std::string OnBorder(const char* axis, float at, int countBlock) {
  return std::string("has an \"offset\" that does not fit a ") + Board(countBlock) + ": held at " + axis + " = " +
         FormatFloat(at) + " a cube stands on the border between two cells, where two cubes can land in one cell";
}

}  // namespace

FigureExtent ExtentOf(const std::vector<FigureCubeTemplate>& cubes) {
  FigureExtent extent{cubes.front().positionForDetectedLose.x, cubes.front().positionForDetectedLose.x,
                      cubes.front().positionForDetectedLose.z, cubes.front().positionForDetectedLose.z};
  for (const auto& cube : cubes) {
    extent.minX = std::min(extent.minX, cube.positionForDetectedLose.x);
    extent.maxX = std::max(extent.maxX, cube.positionForDetectedLose.x);
    extent.minZ = std::min(extent.minZ, cube.positionForDetectedLose.z);
    extent.maxZ = std::max(extent.maxZ, cube.positionForDetectedLose.z);
  }
  return extent;
}

FigureLocalPosition LocalPosition(const FigureKind& figure, std::size_t cube) {
  const FigureExtent extent = ExtentOf(figure.Cubes);
  const FigureCell cell = figure.Cubes[cube].positionForDetectedLose;
  return {static_cast<float>(cell.x) - static_cast<float>(extent.minX + extent.maxX) * 0.5f,
          static_cast<float>(cell.z) - static_cast<float>(extent.minZ + extent.maxZ) * 0.5f};
}

std::optional<std::string> DragLimitProblem(const FigureKind& figure, int countBlock) {
  const FigureExtent extent = ExtentOf(figure.Cubes);
  if (extent.width() > countBlock || extent.height() > countBlock)
    return "is too large for a " + Board(countBlock);
  // The small board's limits are the large board's, one cell in from each side.
  const float inset = countBlock == kSmallBoard ? 1.0f : 0.0f;
  const float xLimit = figure.offset.x - inset;
  const float zLimit = figure.offset.z - inset;
  if (xLimit < 0.0f) return "has an \"offset\" x below " + FormatFloat(inset) + ", so it cannot be moved sideways";
  int right = std::numeric_limits<int>::min(), left = std::numeric_limits<int>::max(), top = right;
  for (std::size_t i = 0; i < figure.Cubes.size(); ++i) {
    const FigureLocalPosition local = LocalPosition(figure, i);
    const float atRight = CellCoordinate(xLimit + local.x, 0.0f, countBlock);
    const float atLeft = CellCoordinate(-xLimit + local.x, 0.0f, countBlock);
    const float atTop = CellCoordinate(zLimit + local.z, kBoardCentreZ, countBlock);
    if (NearBorder(atRight)) return OnBorder("x", xLimit, countBlock);
    if (NearBorder(atLeft)) return OnBorder("x", -xLimit, countBlock);
    if (NearBorder(atTop)) return OnBorder("z", zLimit, countBlock);
    right = std::max(right, CellAt(atRight));
    left = std::min(left, CellAt(atLeft));
    top = std::max(top, CellAt(atTop));
  }
  const int last = countBlock - 1;
  if (right != last) return Reach("column", "x", xLimit, right, last, countBlock);
  if (left != 0) return Reach("column", "x", -xLimit, left, 0, countBlock);
  if (top != last) return Reach("row", "z", zLimit, top, last, countBlock);
  return std::nullopt;
}

}  // namespace sky

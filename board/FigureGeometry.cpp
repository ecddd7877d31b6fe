#include "board/FigureGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/json/FloatText.h"

namespace sky {
namespace {

constexpr float kBoardCentreZ = -4.5f;
constexpr int kSmallBoard = 7;

// The board's cell under a world coordinate (cell size 1), the way the board maps points: the sum in single
// precision, rounded to the nearest cell with halves going to the even one.
int CellAt(float world, float boardCentre, int countBlock) {
  const float sum = static_cast<float>(countBlock) * 0.5f + (world - boardCentre) - 0.5f;
  return static_cast<int>(std::nearbyint(static_cast<double>(sum)));
}

std::string Board(int countBlock) { return std::to_string(countBlock) + " by " + std::to_string(countBlock) + " board"; }

std::string Reach(const char* what, const char* axis, float at, int reached, int wanted, int countBlock) {
  return std::string("has an \"offset\" that does not fit a ") + Board(countBlock) + ": held at " + axis + " = " +
         FormatFloat(at) + " its cubes reach " + what + " " + std::to_string(reached) + " instead of " +
         std::to_string(wanted);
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
    right = std::max(right, CellAt(xLimit + local.x, 0.0f, countBlock));
    left = std::min(left, CellAt(-xLimit + local.x, 0.0f, countBlock));
    top = std::max(top, CellAt(zLimit + local.z, kBoardCentreZ, countBlock));
  }
  const int last = countBlock - 1;
  if (right != last) return Reach("column", "x", xLimit, right, last, countBlock);
  if (left != 0) return Reach("column", "x", -xLimit, left, 0, countBlock);
  if (top != last) return Reach("row", "z", zLimit, top, last, countBlock);
  return std::nullopt;
}

}  // namespace sky

/*
 * Turns two descriptions of a board into sets of cells and reports where they part. Each
 * comparison XORs two sets, so a cell survives only where exactly one side has it, and
 * FirstDifference names one such cell. CompareWithCore sets the snapshot against a separate core
 * state and holds back while the two may be out of step. CompareViewWithModel sets the cubes
 * against the model carried in the same snapshot and does not wait.
 */
#include "app/autoplay/CoreAgreement.h"

#include <string>

namespace sky {
namespace {

struct SceneCells {
  core::CellBits taken, upper, fullLine, covered;
};

// The first cell of `differ`, named, and on which side it is.
std::string FirstDifference(const core::BoardRules& rules, const char* what, core::CellBits inScene,
                            core::CellBits differ) {
  // Both callers pass a `differ` with at least one cell, since with none this would stay -1 and
  // name no cell.
  int first = -1;
  differ.ForEach([&](int cell) { first = first < 0 ? cell : first; });
  // Cells are numbered row by row: with a side of 9, cell 21 is column 3, row 2.
  const int column = first % rules.side(), row = first / rules.side();
  return std::string(what) + " differs at (" + std::to_string(column) + ", " + std::to_string(row) +
         "): " + (inScene.test(first) ? "scene" : "core") + " only";
}

// The cells the cubes stand on and the marks they carry.
SceneCells CellsOfCubes(const BoardSnapshot& scene, const core::BoardRules& rules) {
  SceneCells cells;
  const int side = rules.side();
  // A cube off the board has no cell of its own: with a side of 9, column 9 of row 0 would be
  // numbered 9, which is column 0 of row 1.
  const auto onBoard = [&](int column, int row) { return column >= 0 && row >= 0 && column < side && row < side; };
  for (const CubeView& c : scene.currentFloor) {
    if (!onBoard(c.column, c.row)) continue;
    const int cell = rules.IndexOf(c.column, c.row);
    cells.taken.set(cell);
    if (c.isFullLine) cells.fullLine.set(cell);
    if (c.isUp) cells.covered.set(cell);
  }
  for (const CubeView& c : scene.nextFloor)
    if (onBoard(c.column, c.row)) cells.upper.set(rules.IndexOf(c.column, c.row));
  return cells;
}

// Unlike CellsOfCubes, this takes the taken cells from usedSpace, where only the code 1 counts.
// The marks and the next floor still come from the cubes.
SceneCells CellsOf(const BoardSnapshot& scene, const core::BoardRules& rules) {
  SceneCells cells;
  const int side = rules.side();
  const auto onBoard = [&](int column, int row) { return column >= 0 && row >= 0 && column < side && row < side; };
  for (std::size_t column = 0; column < scene.usedSpace.size(); ++column)
    for (std::size_t row = 0; row < scene.usedSpace[column].size(); ++row)
      if (scene.usedSpace[column][row] == 1 && onBoard(static_cast<int>(column), static_cast<int>(row)))
        cells.taken.set(rules.IndexOf(static_cast<int>(column), static_cast<int>(row)));
  for (const CubeView& c : scene.currentFloor) {
    if (!onBoard(c.column, c.row)) continue;
    if (c.isFullLine) cells.fullLine.set(rules.IndexOf(c.column, c.row));
    if (c.isUp) cells.covered.set(rules.IndexOf(c.column, c.row));
  }
  for (const CubeView& c : scene.nextFloor)
    if (onBoard(c.column, c.row)) cells.upper.set(rules.IndexOf(c.column, c.row));
  return cells;
}

}  // namespace

std::vector<InvariantViolation> CompareWithCore(const BoardSnapshot& scene, const core::BoardRules& rules,
                                                const core::BoardState& core) {
  std::vector<InvariantViolation> out;
  // The core completes a floor at once, the scene after its sweep: the floors are compared once it has settled.
  if (scene.floorCheckRunning) return out;
  // With unequal counts the two sides describe different floors, so their cells are not compared.
  // The mismatch itself is reported only once the scene has settled.
  if (scene.countFloor != core.floors) {
    if (scene.settled)
      out.push_back({Invariant::Core, "the scene has " + std::to_string(scene.countFloor) + " floors, the core " +
                                          std::to_string(core.floors)});
    return out;
  }
  const SceneCells cells = CellsOf(scene, rules);
  const auto compare = [&](const char* what, core::CellBits inScene, core::CellBits inCore) {
    const core::CellBits differ = inScene ^ inCore;
    if (!differ.none()) out.push_back({Invariant::Core, FirstDifference(rules, what, inScene, differ)});
  };
  compare("current floor", cells.taken, core.cells.taken);
  compare("next floor", cells.upper, core.cells.upper);
  if (scene.settled) {
    // The scene's marks are read off current-floor cubes, so a core mark on an untaken cell has no
    // cube to show it. The mask keeps such a mark from counting as a difference.
    compare("full-line mark", cells.fullLine, core.cells.fullLine & core.cells.taken);
    compare("covered mark", cells.covered, core.cells.covered & core.cells.taken);
  }
  return out;
}

std::vector<InvariantViolation> CompareViewWithModel(const BoardSnapshot& scene, const core::BoardRules& rules) {
  std::vector<InvariantViolation> out;
  const SceneCells cubes = CellsOfCubes(scene, rules);
  const core::FloorCells& model = scene.model;
  const auto compare = [&](const char* what, core::CellBits shown, core::CellBits modelled) {
    const core::CellBits differ = shown ^ modelled;
    // In this message "scene" stands for the cubes and "core" for the board's own model.
    if (!differ.none()) out.push_back({Invariant::View, FirstDifference(rules, what, shown, differ)});
  };
  compare("current floor's cubes", cubes.taken, model.taken);
  compare("next floor's cubes", cubes.upper, model.upper);
  compare("full-line look", cubes.fullLine, model.fullLine & model.taken);
  compare("covered mark", cubes.covered, model.covered & model.taken);
  return out;
}

}  // namespace sky

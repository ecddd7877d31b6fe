/*
 * Spends one stored power-up per UseOne call, through runner commands rather than by changing the
 * board itself. Strike ranks the board's cubes and aims the axe at the best few, while Replace
 * taps the control that is shown. Both need a stored count above zero and an active control, and
 * both take a fall in that count as the proof of success, so the count has to be read before the
 * command runs.
 */
#include "app/autoplay/AutoplayPowerUps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "board/Board.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

// A cube the axe could strike and how much room striking it makes.
struct StrikeTarget {
  int column = 0;
  int row = 0;
  int freeNeighbours = 0;
  bool nextFloor = false;
};

// Looks at the eight cells around the given one and leaves out the cell itself, so the result is 0
// to 8. Cells past the edge count as not free: a corner cube has three neighbours on the board,
// and with one of them taken the result is 2.
int FreeCellsAround(const Board& board, int column, int row) {
  int free = 0;
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr) {
      const int c = column + dc, r = row + dr;
      // The board test comes first so that IndexOf and the taken bits are asked only about cells
      // on the board.
      if ((dc != 0 || dr != 0) && board.IsOnBoard(c, r) &&
          !board.state().cells.taken.test(board.rules().IndexOf(c, r)))
        ++free;
    }
  return free;
}

// The cubes on top of each cell, current-floor cubes first, then by the room a strike makes.
std::vector<StrikeTarget> StrikeTargets(const Board& board) {
  std::vector<StrikeTarget> targets;
  for (const PlacedCube& f : board.firstFloor)
    if (const Cube* c = f.cube.get()) {
      const int column = static_cast<int>(c->indexPos.x), row = static_cast<int>(c->indexPos.y);
      targets.push_back({column, row, FreeCellsAround(board, column, row), board.isCovered(column, row)});
    }
  // Uncovered cells come before covered ones whatever their room: uncovered 3, covered 8 and
  // uncovered 5 end up as 5, 3, 8. Ties keep their order in firstFloor.
  std::stable_sort(targets.begin(), targets.end(), [](const StrikeTarget& a, const StrikeTarget& b) {
    if (a.nextFloor != b.nextFloor) return !a.nextFloor;
    return a.freeNeighbours > b.freeNeighbours;
  });
  return targets;
}

int StoredUses(const char* key) { return GameStore::GetInt(key); }

// The control a finger reaches: the pre-game-over panel's while it is up, else the game screen's.
std::string ShownPowerUpControl(ScenarioRunner& runner, const std::string& gameScreenName) {
  for (const std::string& name : {"Pre" + gameScreenName, gameScreenName})
    if (auto control = FindShownWidget(runner.app().engine(), name); control && control->active) return name;
  return {};
}

}  // namespace

void AutoplayPowerUps::StoreFirstRunCounts() {
  GameStore::SetInt(Keys::countAxePick, Keys::FirstRun::countAxePick);
  GameStore::SetInt(Keys::countReplaceFigure, Keys::FirstRun::countReplaceFigure);
}

AutoplayPowerUps::Used AutoplayPowerUps::UseOne() {
  const bool axeFirst = axeNext_;
  // The turn flips before anything is tried, so the next call starts with the other power-up even
  // when this one falls back or fails.
  axeNext_ = !axeNext_;
  if (axeFirst) {
    if (Strike()) return Used::AxePick;
    return Replace() ? Used::Replacement : Used::None;
  }
  if (Replace()) return Used::Replacement;
  return Strike() ? Used::AxePick : Used::None;
}

bool AutoplayPowerUps::Strike() {
  const Board* board = Board::Instance.get();
  const int before = StoredUses(Keys::countAxePick);
  if (!board || before <= 0 || ShownPowerUpControl(runner_, "AxePickBtn").empty()) return false;
  const std::vector<StrikeTarget> targets = StrikeTargets(*board);
  for (std::size_t i = 0; i < targets.size() && i < static_cast<std::size_t>(kStrikeTargetsTried); ++i) {
    try {
      runner_.commands().Run("axe", {std::to_string(targets[i].column), std::to_string(targets[i].row)});
    } catch (const ScenarioError&) {
      continue;  // off the screen: the next target
    }
    // A command that returns without lowering the count struck nothing, so the loop goes on to the
    // next target.
    if (StoredUses(Keys::countAxePick) < before) return true;
  }
  return false;
}

bool AutoplayPowerUps::Replace() {
  const int before = StoredUses(Keys::countReplaceFigure);
  const std::string control = ShownPowerUpControl(runner_, "ReplaceFigureBtn");
  if (before <= 0 || control.empty()) return false;
  // A ScenarioError is not caught here, unlike in Strike: it would pass up to the session's Run,
  // which then returns 2.
  runner_.commands().Run("tap", {control});
  return StoredUses(Keys::countReplaceFigure) < before;
}

}  // namespace sky

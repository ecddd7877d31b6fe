#pragma once
#include <optional>
#include <vector>

#include "app/autoplay/BoardSnapshot.h"
#include "platform/core/Math.h"

namespace sky {

class ScenarioRunner;

// A move the board has shown to fit: the figure of a slot with its first cube over a cell, landing on the current
// or the next floor, and how much the bot likes it.
struct AutoplayMove {
  int slot = 0;
  int column = 0;
  int row = 0;
  bool nextFloor = false;
  std::vector<CellView> cells;
  double score = 0;
};

// What one turn came to.
struct AutoplayTurn {
  bool laid = false;    // a figure was laid
  bool found = false;   // the board showed at least one move
  int refused = 0;      // drops onto cells where the board had shown the figure fitting, sent back all the same
  int unreachable = 0;  // moves the drag could not carry out (the figure out of reach once picked up)
};

// The greedy player. It picks up every offered figure in turn and carries it over every cell it can reach, reading
// the board's own previews (the markers of the current and of the next floor) to learn where it would land; then it
// lays the best of those moves with the runner's drag. Every pointer event goes through the real input step, along
// the drag's own pointer path.
class AutoplayBot {
 public:
  static constexpr int kMovesTriedPerTurn = 3;

  explicit AutoplayBot(ScenarioRunner& runner) : runner_(runner) {}

  AutoplayTurn TakeTurn();

 private:
  enum class Drop { Laid, Refused, Unreachable };

  // Adds the slot's moves; when the figure fits wherever it can be carried, there is no cell to let it go back from,
  // so it is laid at its best move there and then (true).
  bool ProbeSlot(int slot, std::vector<AutoplayMove>& moves, AutoplayTurn& turn);
  Drop Play(const AutoplayMove& move);

  ScenarioRunner& runner_;
};

}  // namespace sky

#pragma once
#include <optional>
#include <unordered_map>

#include "board/core/BoardGame.h"

namespace sky::core {

// A move the player chose: the figure of a slot with its top-left corner on a cell, and where it lands.
struct PlayerMove {
  int slot = 0;
  Anchor at;
  Landing landing = Landing::None;
};

// How much thinking a move gets.
enum class PlayerPolicy {
  LookAhead,  // every order of the offered figures, a beam of the best boards at each step, boards judged in full
  Quick,      // the best single move by a cheap judgement of the board (holes, lines, contact): many games a second
};

// What a board is worth: per floor, per cube on each floor, per cell that can still carry, per line completed,
// less per isolated hole, per border between free and filled cells of the current floor, per Range of a pool
// figure that would fit nowhere, per free cell few figures can cover, per border and per isolated hole of the
// floor the next floor's cubes will leave once the current one completes, and per figure the current floor's
// pockets can expect to wait for until they are filled.
struct PlayerWeights {
  double floor = 1000, currentCube = 1, nextCube = 0.6, carrying = 0.35, line = 2, isolated = 9, perimeter = 0.6,
         fitsNowhere = 25, hardCell = 15, futurePerimeter = 0.5, futureIsolated = 3, figureToWait = 0;
  // The wait of a pocket too large to work out exactly: this many figures and one per 3.3 of its cells.
  double largePocketWait = 40;
};

// The weights the simulator found best for a board of this side, tuned on other seeds than the first.
PlayerWeights TunedPlayerWeights(int side);

// A player on the rules core. Boards are judged by completed floors, cells filled on both floors, lines that open
// the next floor, holes no figure but a single cube can fill, and the pool's figures that would fit nowhere.
class BoardPlayer {
 public:
  static constexpr int kBeamWidth = 6;
  struct Position;  // a board as the player imagines it

  // A player keeps what it works out about pockets for its later moves: give each thread its own player.
  BoardPlayer(const BoardRules& rules, PlayerPolicy policy);  // with the tuned weights of the board's side
  BoardPlayer(const BoardRules& rules, PlayerPolicy policy, PlayerWeights weights);

  // The chosen move, or nothing when no offered figure fits anywhere.
  std::optional<PlayerMove> Choose(const BoardGame& game) const;
  // Every legal move of the offered figures, the best by the quick judgement first.
  std::vector<PlayerMove> EveryMove(const BoardGame& game) const;
  // How many figures the cells can expect to be drawn until they are filled exactly, each drawn figure going where it
  // leaves the least to wait for (or elsewhere); figures are drawn in proportion to their Range. At most
  // kNeverFilled, which is also the answer for more than kLargestExactPocket cells (not worked out).
  double FiguresToFill(CellBits cells) const;
  static constexpr int kLargestExactPocket = 10;
  static constexpr double kNeverFilled = 1000;

 private:
  double Judge(const Position& p) const;
  CellBits Isolated(CellBits free) const;
  int Perimeter(CellBits cells) const;
  CellBits PocketOf(CellBits free) const;
  double FiguresToFinish(CellBits free) const;
  double JudgeQuickly(const Position& p, const Position& before) const;
  std::optional<PlayerMove> ChooseQuickly(const BoardGame& game) const;
  std::optional<PlayerMove> ChooseAhead(const BoardGame& game) const;

  const BoardRules* rules_;
  PlayerPolicy policy_;
  CellBits notFirstColumn_;
  CellBits notLastColumn_;
  CellBits notLastRow_;
  PlayerWeights weights_;
  std::vector<int> judgedFigures_;  // pool figures with Range above 0, the ones the deal can offer
  double judgedRange_ = 0;
  struct CellBitsHash {
    std::size_t operator()(CellBits b) const { return b.low * 0x9e3779b97f4a7c15ull ^ b.high; }
  };
  mutable std::unordered_map<CellBits, double, CellBitsHash> waitOfShape_;  // FiguresToFill by shape
};

}  // namespace sky::core

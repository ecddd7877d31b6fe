#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/BoardState.h"
#include "board/core/FigureDeal.h"

namespace sky::core {

// One game on the rules alone: the board, the offered figures and the deal's own stream. Every decision of a game
// (where a figure lands, lines, floors, the next deal, the loss) is taken here, so a game is a pure function of its
// seed and its moves.
class BoardGame {
 public:
  using Offer = std::array<int, kDealSlots>;  // pool index per slot, -1 once laid

  explicit BoardGame(const BoardRules& rules, std::uint64_t seed = 0);

  // A fresh board and its first deal, from this seed.
  void Start(std::uint64_t seed);

  const BoardRules& rules() const { return *rules_; }
  const BoardState& board() const { return board_; }
  BoardState& board() { return board_; }
  const Offer& offered() const { return offered_; }
  std::vector<int> offeredFigures() const { return {offered_.begin(), offered_.end()}; }
  bool lost() const { return lost_; }
  int moves() const { return moves_; }
  int height() const { return board_.floors * kHeightPerFloor; }
  const DealStream& stream() const { return stream_; }

  // Lays the figure of a slot with its top-left corner on the anchor; after the third of a deal the next deal
  // follows, then the lose test. None (and nothing changes) when the slot is empty or the figure fits neither floor.
  Laid Play(int slot, Anchor at);
  // The axe on a cell; false when there is no cube.
  bool Strike(int column, int row);
  // The offered figures replaced by a new deal, then the lose test.
  void Redeal();
  // The continue after a loss: the next floor emptied and the game goes on.
  void Continue();
  // What resuming a saved game does: the board rebuilt from its save record, then a new deal and the lose test.
  void Resume();
  // Replaces the offer (a scene that deals by other means); the lose test follows.
  void SetOffer(const Offer& offer);

  static constexpr int kHeightPerFloor = 4;  // the height ruler's units per floor

 private:
  void Deal();
  void TestLose();

  const BoardRules* rules_;
  BoardState board_;
  DealStream stream_;
  Offer offered_{-1, -1, -1};
  int laidSinceDeal_ = 0;
  int moves_ = 0;
  bool lost_ = false;
};

}  // namespace sky::core

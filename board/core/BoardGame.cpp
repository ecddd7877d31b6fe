/*
 * Plays one game by keeping the board, the deal's stream, the offer and the loss flag in step. A
 * move is laid on the board, empties its slot, brings a new deal after the third figure and ends
 * with the lose test. That test can only raise the flag, so the strike, redeal, continue and
 * resume lower it before testing again.
 */
#include "board/core/BoardGame.h"

#include "board/core/BoardSaveRecord.h"

namespace sky::core {

BoardGame::BoardGame(const BoardRules& rules, std::uint64_t seed) : rules_(&rules) { Start(seed); }

void BoardGame::Start(std::uint64_t seed) {
  board_ = BoardState{};
  stream_.Seed(seed);
  moves_ = 0;
  lost_ = false;
  Deal();  // the first deal of a fresh board always fits: no lose test
}

void BoardGame::Deal() {
  const std::vector<float> ranges = rules_->ranges();
  const std::vector<std::size_t> dealt = DealFigures(ranges, kDealSlots, stream_);
  offered_ = {-1, -1, -1};
  for (std::size_t slot = 0; slot < dealt.size() && slot < kDealSlots; ++slot)
    offered_[slot] = static_cast<int>(dealt[slot]);
  laidSinceDeal_ = 0;
}

void BoardGame::TestLose() { lost_ = lost_ || IsLost(*rules_, board_.cells, offeredFigures()); }

Laid BoardGame::Play(int slot, Anchor at) {
  if (lost_ || slot < 0 || slot >= static_cast<int>(kDealSlots) || offered_[static_cast<std::size_t>(slot)] < 0)
    return {};
  const Laid laid = LayFigure(*rules_, board_, offered_[static_cast<std::size_t>(slot)], at);
  if (laid.landing == Landing::None) return laid;
  ++moves_;
  offered_[static_cast<std::size_t>(slot)] = -1;
  // Dealing comes before the lose test, so after a third figure the loss is judged on the new
  // offer.
  if (++laidSinceDeal_ == static_cast<int>(kDealSlots)) Deal();
  TestLose();
  return laid;
}

bool BoardGame::Strike(int column, int row) {
  if (!StrikeCube(*rules_, board_, column, row)) return false;
  lost_ = false;
  TestLose();
  return true;
}

void BoardGame::Redeal() {
  Deal();
  lost_ = false;
  TestLose();
}

void BoardGame::Continue() {
  ClearNextFloor(board_);
  lost_ = false;
  TestLose();
}

void BoardGame::Resume() {
  // Carried around the rebuild, so the coins do not depend on the save record.
  const long long coins = board_.coins;
  board_ = FromSavedBoard(*rules_, ToSavedBoard(*rules_, board_));
  board_.coins = coins;
  lost_ = false;
  Deal();
  TestLose();
}

void BoardGame::SetOffer(const Offer& offer) {
  offered_ = offer;
  laidSinceDeal_ = 0;
  TestLose();
}

}  // namespace sky::core

#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace sky {

// The spawn slots of a board scene; a new deal follows the third laid figure.
inline constexpr std::size_t kDealSlots = 3;
// Draws of one slot rejected before the slot falls back to a weighted pick; with any usable pool the acceptance rule
// almost never gets this far.
inline constexpr int kMaxRejectedDraws = 1000;

// Deals figures from a pool given by its entries' Range values, one per slot, with the engine's random numbers.
// Each slot draws a remaining entry uniformly and accepts it with probability Range (Range 1 always, 0 never), so an
// entry is offered in proportion to its Range and never twice in one deal. A slot still empty after
// kMaxRejectedDraws picks a remaining entry with Range above 0 by weight; when none remains, any entry with Range
// above 0 (offered twice rather than leaving the slot empty); when the pool has none, the slot stays empty.
// Returns the dealt entries' positions in the pool, slot by slot; it always ends.
std::vector<std::size_t> DealFigures(std::span<const float> ranges, std::size_t slotCount = kDealSlots);

}  // namespace sky

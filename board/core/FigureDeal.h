#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace sky::core {

// The spawn slots of a board; a new deal follows the third laid figure.
inline constexpr std::size_t kDealSlots = 3;
// Draws of one slot rejected before the slot falls back to a weighted pick; with any usable pool the acceptance rule
// almost never gets this far.
inline constexpr int kMaxRejectedDraws = 1000;

// The random numbers a deal draws.
class DealNumbers {
 public:
  virtual ~DealNumbers() = default;
  virtual float Value() = 0;             // 0 .. 1, both ends included
  virtual int Below(int count) = 0;      // 0 .. count - 1, uniformly; 0 when count < 1
};

// A board's own generator stream: every deal of a game comes from it, so a game's deals follow from its seed alone.
// The numbers are drawn the way the engine draws its own (24-bit floats, uniform integers), from a 64-bit Mersenne
// Twister.
class DealStream final : public DealNumbers {
 public:
  explicit DealStream(std::uint64_t seed = 0) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }
  float Value() override;
  int Below(int count) override;

 private:
  std::mt19937_64 generator_;
};

// Deals figures from a pool given by its entries' Range values, one per slot. Each slot draws a remaining entry
// uniformly and accepts it with probability Range (Range 1 always, 0 never), so an entry is offered in proportion to
// its Range and never twice in one deal. A slot still empty after kMaxRejectedDraws picks a remaining entry with Range
// above 0 by weight; when none remains, any entry with Range above 0 (offered twice rather than leaving the slot
// empty); when the pool has none, the slot stays empty. Returns the dealt entries' positions in the pool, slot by
// slot; it always ends.
std::vector<std::size_t> DealFigures(std::span<const float> ranges, std::size_t slotCount, DealNumbers& numbers);

}  // namespace sky::core

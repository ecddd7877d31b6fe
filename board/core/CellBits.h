#pragma once
#include <bit>
#include <cstdint>

namespace sky::core {

// A set of board cells, one bit a cell (index = row * side + column), room for 128 cells: a 9 by 9 board takes 81.
// Figures are tested against the board by shifting their cells' bits, so a placement test is a few word operations.
struct CellBits {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  static constexpr CellBits Cell(int index) {
    return index < 64 ? CellBits{std::uint64_t{1} << index, 0} : CellBits{0, std::uint64_t{1} << (index - 64)};
  }
  // The cells 0 .. count - 1.
  static constexpr CellBits FirstCells(int count) {
    if (count <= 0) return {};
    if (count < 64) return {(std::uint64_t{1} << count) - 1, 0};
    if (count == 64) return {~std::uint64_t{0}, 0};
    return {~std::uint64_t{0}, count >= 128 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count - 64)) - 1};
  }

  constexpr bool test(int index) const { return !(*this & Cell(index)).none(); }
  constexpr void set(int index) { *this |= Cell(index); }
  constexpr void reset(int index) { *this &= ~Cell(index); }
  constexpr bool none() const { return (low | high) == 0; }
  constexpr int count() const { return std::popcount(low) + std::popcount(high); }

  constexpr CellBits operator&(CellBits o) const { return {low & o.low, high & o.high}; }
  constexpr CellBits operator|(CellBits o) const { return {low | o.low, high | o.high}; }
  constexpr CellBits operator^(CellBits o) const { return {low ^ o.low, high ^ o.high}; }
  constexpr CellBits operator~() const { return {~low, ~high}; }
  constexpr CellBits& operator&=(CellBits o) { return *this = *this & o; }
  constexpr CellBits& operator|=(CellBits o) { return *this = *this | o; }
  constexpr CellBits operator<<(int n) const {
    if (n <= 0) return *this;
    if (n >= 64) return {0, n >= 128 ? 0 : low << (n - 64)};
    return {low << n, (high << n) | (low >> (64 - n))};
  }
  constexpr CellBits operator>>(int n) const {
    if (n <= 0) return *this;
    if (n >= 64) return {n >= 128 ? 0 : high >> (n - 64), 0};
    return {(low >> n) | (high << (64 - n)), high >> n};
  }
  constexpr bool operator==(const CellBits&) const = default;

  // Calls f(index) for every cell of the set, lowest first.
  template <typename F>
  constexpr void ForEach(F&& f) const {
    for (std::uint64_t w = low; w; w &= w - 1) f(std::countr_zero(w));
    for (std::uint64_t w = high; w; w &= w - 1) f(64 + std::countr_zero(w));
  }
};

}  // namespace sky::core

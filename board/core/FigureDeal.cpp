#include "board/core/FigureDeal.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace sky::core {
namespace {

bool Usable(float range) { return range > 0.0f; }  // false for NaN as well

bool Accepted(float range, DealNumbers& numbers) { return range >= 1.0f || numbers.Value() < range; }

// One of `candidates` (positions in the pool) with Range above 0, picked in proportion to Range.
std::optional<std::size_t> WeightedPick(std::span<const float> ranges, const std::vector<std::size_t>& candidates,
                                        DealNumbers& numbers) {
  double total = 0.0;
  for (std::size_t entry : candidates) total += Usable(ranges[entry]) ? std::min(ranges[entry], 1.0f) : 0.0f;
  if (total <= 0.0) return std::nullopt;
  double at = static_cast<double>(numbers.Value()) * total;
  std::optional<std::size_t> last;
  for (std::size_t entry : candidates) {
    if (!Usable(ranges[entry])) continue;
    last = entry;
    at -= std::min(ranges[entry], 1.0f);
    if (at < 0.0) break;
  }
  return last;
}

// The acceptance rule over the entries not yet dealt; the position in `left` of the accepted one.
std::optional<std::size_t> DrawAccepted(std::span<const float> ranges, const std::vector<std::size_t>& left,
                                        DealNumbers& numbers) {
  if (left.empty()) return std::nullopt;
  for (int draw = 0; draw < kMaxRejectedDraws; ++draw) {
    const auto index = static_cast<std::size_t>(numbers.Below(static_cast<int>(left.size())));
    if (Accepted(ranges[left[index]], numbers)) return index;
  }
  return std::nullopt;
}

}  // namespace

float DealStream::Value() {
  // 24 random bits give every float step of 0..1 with both ends reachable.
  return static_cast<float>(generator_() >> 40) / static_cast<float>((1u << 24) - 1);
}

int DealStream::Below(int count) {
  if (count < 1) return 0;
  std::uniform_int_distribution<int> pick(0, count - 1);
  return pick(generator_);
}

std::vector<std::size_t> DealFigures(std::span<const float> ranges, std::size_t slotCount, DealNumbers& numbers) {
  std::vector<std::size_t> left(ranges.size());
  std::iota(left.begin(), left.end(), std::size_t{0});
  std::vector<std::size_t> all = left;
  std::vector<std::size_t> dealt;
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    if (const auto index = DrawAccepted(ranges, left, numbers)) {
      dealt.push_back(left[*index]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(*index));
    } else if (const auto entry = WeightedPick(ranges, left, numbers)) {
      dealt.push_back(*entry);
      left.erase(std::find(left.begin(), left.end(), *entry));
    } else if (const auto again = WeightedPick(ranges, all, numbers)) {
      dealt.push_back(*again);
    }
  }
  return dealt;
}

}  // namespace sky::core

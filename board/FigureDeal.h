#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "board/core/FigureDeal.h"

namespace sky {

using core::kDealSlots;
using core::kMaxRejectedDraws;

// The rules core's deal (board/core/FigureDeal.h) drawing from the engine's random numbers.
std::vector<std::size_t> DealFigures(std::span<const float> ranges, std::size_t slotCount = kDealSlots);

}  // namespace sky

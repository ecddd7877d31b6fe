#pragma once
#include <optional>
#include <string_view>

#include "board/FigureCatalogue.h"
#include "board/core/BoardRules.h"

namespace sky {

// The rules core's view of a pool: its board's side and its figure kinds with their Range, in the pool's order (so a
// deal's pool positions are the rules' figure indices).
core::BoardRules RulesOfPool(const FigureCatalogue& catalogue, const FigurePool& pool);

// The rules of the named pool of the shipped catalogue; nothing when there is no such pool.
std::optional<core::BoardRules> ShippedRules(std::string_view poolName);

}  // namespace sky

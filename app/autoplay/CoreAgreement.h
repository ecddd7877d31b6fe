#pragma once
#include <vector>

#include "app/autoplay/BoardInvariants.h"
#include "app/autoplay/BoardSnapshot.h"
#include "board/core/BoardRules.h"
#include "board/core/BoardState.h"

namespace sky {

// Where the scene's board and the rules core's disagree: the floor count and, cell for cell, the taken cells of both
// floors; once no sweep is under way also the full-line and covered marks. One violation (Invariant::Core) per
// kind of difference, naming its first cell.
std::vector<InvariantViolation> CompareWithCore(const BoardSnapshot& scene, const core::BoardRules& rules,
                                                const core::BoardState& core);

}  // namespace sky

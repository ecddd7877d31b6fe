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

// Where the board's cubes do not show the board's own model (scene.model): a cube of each floor on every cell the
// model takes on it and on no other, and the cubes' full-line and covered marks the model's, at every moment. One
// violation (Invariant::View) per kind of difference, naming its first cell.
std::vector<InvariantViolation> CompareViewWithModel(const BoardSnapshot& scene, const core::BoardRules& rules);

}  // namespace sky

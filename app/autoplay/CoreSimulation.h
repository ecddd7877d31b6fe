#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "board/core/BoardPlayer.h"

namespace sky {

struct SimulationOptions {
  int games = 1;
  std::uint64_t seed = 1;
  std::string scene = "RatingGame";
  core::PlayerPolicy policy = core::PlayerPolicy::LookAhead;
};

// The seed of game `game` (1, 2, ..) of a run seeded with `runSeed`: the games of a run differ, and a run repeats.
std::uint64_t GameSeedOf(std::uint64_t runSeed, int game);

// Plays rating games with the core player on the rules core alone, no scene: one JSON line per game on `out` (the
// members of the autoplay's lines), then a summary on `err`: games a second, think time a move, the floors'
// distribution, and how the deal played out. Exit code 0, 2 when the scene has no pool.
int RunCoreSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sky

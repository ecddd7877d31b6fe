/*
 * Plays a run of seeded games one after another and sums up how they went. Each game gets its own
 * seed from GameSeedOf, then the player chooses and the game plays until it is lost, no move is
 * found or the move bound is reached. Every finished game is written out as a report line and
 * added to the run's totals, from which the closing summary is computed. The wall-clock figures
 * aside, the results follow from the options and the scene's rules.
 */
#include "app/autoplay/CoreSimulation.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "app/autoplay/AutoplaySession.h"
#include "board/PoolRules.h"
#include "board/core/BoardGame.h"

namespace sky {
namespace {

constexpr int kMaxSimulatedMoves = 100000;  // the same bound on a game that never ends as the autoplay's

std::string Decimals(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

// How often a first deal fits nowhere on an empty board: never with a sound pool, but the weights are data.
double EmptyBoardMisfitShare(const core::BoardRules& rules, std::uint64_t seed, int deals) {
  int misfits = 0;
  for (int deal = 0; deal < deals; ++deal) {
    // The XOR gives these deals other seeds than the games of the run, which use GameSeedOf's
    // result as it is. The same run seed still yields the same sample.
    const core::BoardGame game(rules, GameSeedOf(seed, deal + 1) ^ 0x9e3779b97f4a7c15ull);
    if (core::IsLost(rules, {}, game.offeredFigures())) ++misfits;
  }
  return static_cast<double>(misfits) / std::max(1, deals);
}

}  // namespace

std::uint64_t GameSeedOf(std::uint64_t runSeed, int game) {
  // SplitMix64 of the run's seed and the game's number.
  std::uint64_t z = runSeed + 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(game);
  // The mixing relies on unsigned products wrapping modulo 2^64; in a signed type they would
  // overflow, which is undefined.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int RunCoreSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<core::BoardRules> rules = ShippedRules(options.scene);
  if (!rules) {
    err << "simulate: no figure pool for the scene " << options.scene << '\n';
    return 2;
  }
  const core::BoardPlayer player(*rules, options.policy);
  std::map<int, int> floorsSeen;
  std::vector<long long> dealt(rules->figures().size(), 0);
  long long floors = 0, moves = 0, lines = 0, nextFloorMoves = 0;
  double thinking = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int index = 1; index <= options.games; ++index) {
    core::BoardGame game(*rules, GameSeedOf(options.seed, index));
    // The opening deal is counted here because the loop below counts only the deals that follow. A
    // negative entry names no figure and cannot index the tally.
    for (int figure : game.offered())
      if (figure >= 0) ++dealt[static_cast<std::size_t>(figure)];
    while (!game.lost() && game.moves() < kMaxSimulatedMoves) {
      const auto before = std::chrono::steady_clock::now();
      const std::optional<core::PlayerMove> move = player.Choose(game);
      // Only the choice is timed, so playing the move and writing the report stay out of the think
      // time.
      thinking += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
      if (!move) break;  // cannot happen on a game not lost: the lose test and the player see the same fits
      // A deal lasts three moves. Going from 2 moves to 3 lifts the quotient from 0 to 1, so the
      // new offer is tallied; going from 3 to 4 leaves it at 1, and no figure is counted twice.
      const int dealsBefore = game.moves() / 3;
      const core::Laid laid = game.Play(move->slot, move->at);
      lines += laid.settled.lines;
      if (laid.landing == core::Landing::NextFloor) ++nextFloorMoves;
      if (game.moves() / 3 != dealsBefore)
        for (int figure : game.offered())
          if (figure >= 0) ++dealt[static_cast<std::size_t>(figure)];
    }
    AutoplayGameReport report;
    report.game = index;
    report.floors = game.board().floors;
    report.moves = game.moves();
    report.coins = game.board().coins;
    // True only when the loop ended for want of a move; a game stopped at the move bound is
    // neither lost nor stuck.
    report.stuck = !game.lost() && game.moves() < kMaxSimulatedMoves;
    out << AutoplayReportLine(report) << '\n';
    ++floorsSeen[report.floors];
    floors += report.floors;
    moves += report.moves;
  }
  out.flush();
  // Read before the 10000 sample deals of the summary, so they do not lower the games a second.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // At least 1, so the means below have a divisor even when no game was asked for.
  const int games = std::max(1, options.games);
  err << "simulate: " << options.games << " games of " << options.scene << " ("
      << (options.policy == core::PlayerPolicy::Quick ? "quick" : "look-ahead") << " player) in " << Decimals(seconds, 2)
      << " s (" << Decimals(options.games / std::max(seconds, 1e-9), 0) << " games/s); think "
      << Decimals(moves > 0 ? thinking / static_cast<double>(moves) * 1e6 : 0, 1) << " us a move\n";
  err << "simulate: floors mean " << Decimals(static_cast<double>(floors) / games, 2) << ", moves mean "
      << Decimals(static_cast<double>(moves) / games, 1) << ", lines a game " << Decimals(static_cast<double>(lines) / games, 1)
      << ", next-floor moves " << Decimals(moves > 0 ? 100.0 * static_cast<double>(nextFloorMoves) / moves : 0, 1)
      << "%, first deals fitting nowhere on an empty board "
      << Decimals(100 * EmptyBoardMisfitShare(*rules, options.seed, 10000), 2) << "%\n";
  err << "simulate: floors distribution";
  for (const auto& [count, seen] : floorsSeen) err << ' ' << count << ':' << seen;
  err << "\nsimulate: figures dealt (share of all dealt, Range)";
  long long allDealt = 0;
  for (long long d : dealt) allDealt += d;
  // Prints each figure's observed share beside its range: 30 of 120 figures dealt shows as 25.0%.
  for (std::size_t f = 0; f < dealt.size(); ++f)
    err << ' ' << rules->figures()[f].shape.kind << ':' << Decimals(100.0 * static_cast<double>(dealt[f]) /
                                                                  static_cast<double>(std::max(1LL, allDealt)), 1)
        << "%/" << Decimals(rules->figures()[f].range, 2);
  err << '\n';
  err.flush();
  return 0;
}

}  // namespace sky

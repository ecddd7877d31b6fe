// The rules core alone: the placement test of one figure at one cell, the lose test of three figures on a nearly
// full board, the line search, a move of the look-ahead player and its whole games.
#include <benchmark/benchmark.h>

#include "board/PoolRules.h"
#include "board/core/BoardGame.h"
#include "board/core/BoardPlayer.h"
#include "board/core/BoardState.h"

namespace sky::bench {
namespace {

const core::BoardRules& Rules() {
  static const core::BoardRules rules = *ShippedRules("RatingGame");
  return rules;
}

int FigureOf(const char* kind) {
  for (std::size_t f = 0; f < Rules().figures().size(); ++f)
    if (Rules().figures()[f].shape.kind == kind) return static_cast<int>(f);
  return -1;
}

// The lose test's board of the scene's own bench: every cell taken but the diagonal of rows 0 to 7, row 8 and column
// 8 full lines, the next floor covering column 8's rows 0 to 3. The square and the T fit nowhere; the line of three
// fits only on the next floor, at column 8 from row 4.
core::BoardState NearlyFullBoard() {
  const core::BoardRules& rules = Rules();
  core::BoardState board;
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row) {
      if (row == 8 || column != row) board.cells.taken.set(rules.IndexOf(column, row));
      if (column == 8 && row < 4) board.cells.upper.set(rules.IndexOf(column, row));
    }
  board.cells.covered = board.cells.upper;
  core::SettleLinesAndFloors(rules, board);
  return board;
}

void BM_CorePlacementTestOneFigureOneCell(benchmark::State& state) {
  const core::BoardState board = NearlyFullBoard();
  const int figure = FigureOf("Line3V");
  int column = 0;
  for (auto _ : state) {
    const auto cells = Rules().CellsAt(figure, {8, column % 7});
    benchmark::DoNotOptimize(cells ? core::LandingOf(board.cells, *cells) : core::Landing::None);
    ++column;
  }
}
BENCHMARK(BM_CorePlacementTestOneFigureOneCell)->Unit(benchmark::kNanosecond);

void BM_CoreLoseTestThreeFiguresNearlyFullBoard(benchmark::State& state) {
  const core::BoardState board = NearlyFullBoard();
  const std::vector<int> offered = {FigureOf("Square2"), FigureOf("T0"), FigureOf("Line3V")};
  bool lost = false;
  for (auto _ : state) {
    lost = core::IsLost(Rules(), board.cells, offered);
    benchmark::DoNotOptimize(lost);
  }
  if (lost) state.SkipWithError("the board was lost: the line of three was expected to fit");
}
BENCHMARK(BM_CoreLoseTestThreeFiguresNearlyFullBoard)->Unit(benchmark::kNanosecond);

void BM_CoreLineSearch(benchmark::State& state) {
  const core::BoardState board = NearlyFullBoard();
  for (auto _ : state) benchmark::DoNotOptimize(core::FullLines(Rules(), board.cells.taken));
}
BENCHMARK(BM_CoreLineSearch)->Unit(benchmark::kNanosecond);

// One move of the look-ahead player from the opening deals of a few seeded games.
void BM_CoreLookAheadMove(benchmark::State& state) {
  const core::BoardPlayer player(Rules(), core::PlayerPolicy::LookAhead);
  core::BoardGame game(Rules(), 1);
  for (int i = 0; i < 12; ++i)
    if (const auto move = player.Choose(game)) game.Play(move->slot, move->at);
  for (auto _ : state) benchmark::DoNotOptimize(player.Choose(game));
}
BENCHMARK(BM_CoreLookAheadMove)->Unit(benchmark::kMicrosecond);

// Whole games of the look-ahead player, from the first deal to the loss: the think time a move on average (the
// goal is at most half a millisecond), opening, middle and end alike.
void BM_CoreLookAheadGames(benchmark::State& state) {
  const core::BoardRules rules = *ShippedRules(state.range(0) == 7 ? "RatingGame7x7" : "RatingGame");
  long long moves = 0;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    const core::BoardPlayer player(rules, core::PlayerPolicy::LookAhead);
    core::BoardGame game(rules, ++seed);
    while (!game.lost())
      if (const auto move = player.Choose(game)) game.Play(move->slot, move->at);
      else break;
    moves += game.moves();
  }
  // Seconds a move, shown with its prefix (u for microseconds).
  state.counters["think"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreLookAheadGames)->Arg(9)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sky::bench

#include "board/core/BoardPlayer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace sky::core {

// A board as the player imagines it: the cells and the floors, without materials or coins.
struct BoardPlayer::Position {
  FloorCells cells;
  int floors = 0;
  int lines = 0;  // rows and columns completed on the way here
};

namespace {

// The quick judgement's weights (the look-ahead's are PlayerWeights).
constexpr double kFloor = 1000;
constexpr double kCurrentFloorCube = 1;
constexpr double kNextFloorCube = 0.6;
constexpr double kCarryingCell = 0.35;   // a full-line cube that can still carry one of the next floor
constexpr double kIsolatedHole = 9;      // a free cell walled in on four sides
constexpr double kLine = 2;
constexpr double kContact = 0.4;
// A line of the look-ahead that ends before all its figures are laid: a figure still to lay fits nowhere.
constexpr double kDeadEnd = 1e6;
// The shapes whose wait a player remembers (a thousand games of 9 by 9 meet some 370,000) before it starts afresh.
constexpr std::size_t kMostKnownShapes = 1 << 20;


// Lays the figure's cells on the imagined board and settles its lines and floors.
void Apply(const BoardRules& rules, BoardPlayer::Position& p, CellBits cells, Landing landing);

}  // namespace

PlayerWeights TunedPlayerWeights(int side) {
  PlayerWeights w;
  // On the 7 by 7 board the tuned weights and the pockets' wait built fewer floors: it keeps the first weights.
  if (side < 9) return w;
  w.nextCube = 1.05;
  w.carrying = 0.54;
  w.line = 2.08;
  w.isolated = 9.35;
  w.perimeter = 1.27;
  w.fitsNowhere = 14.1;
  w.futurePerimeter = 0.46;
  w.figureToWait = 5;
  return w;
}

BoardPlayer::BoardPlayer(const BoardRules& rules, PlayerPolicy policy)
    : BoardPlayer(rules, policy, TunedPlayerWeights(rules.side())) {}

BoardPlayer::BoardPlayer(const BoardRules& rules, PlayerPolicy policy, PlayerWeights weights)
    : rules_(&rules), policy_(policy), weights_(weights) {
  notLastRow_ = CellBits::FirstCells(rules.side() * (rules.side() - 1));
  for (int row = 0; row < rules.side(); ++row) {
    for (int column = 1; column < rules.side(); ++column) notFirstColumn_.set(rules.IndexOf(column, row));
    for (int column = 0; column + 1 < rules.side(); ++column) notLastColumn_.set(rules.IndexOf(column, row));
  }
  for (std::size_t f = 0; f < rules.figures().size(); ++f)
    if (rules.figures()[f].range > 0 && !rules.figures()[f].mask.none()) {
      judgedFigures_.push_back(static_cast<int>(f));
      judgedRange_ += rules.figures()[f].range;
    }
}

namespace {

void Apply(const BoardRules& rules, BoardPlayer::Position& p, CellBits cells, Landing landing) {
  if (landing == Landing::CurrentFloor) {
    p.cells.taken |= cells;
  } else {
    p.cells.upper |= cells;
    p.cells.covered |= cells;
  }
  for (;;) {
    const CellBits full = FullLines(rules, p.cells.taken);
    if (!(full & ~p.cells.fullLine).none()) ++p.lines;
    p.cells.fullLine |= full;
    if (!(rules.allCells() & ~p.cells.taken).none()) return;
    ++p.floors;
    p.cells = {p.cells.upper, {}, {}, {}};
  }
}

// Every place the figure can go on the board, as (top-left bit, landing).
template <typename F>
void ForEachPlacement(const BoardRules& rules, const FloorCells& cells, int figure, F&& f) {
  rules.Placements(figure, rules.allCells() & ~cells.taken).ForEach([&](int bit) { f(bit, Landing::CurrentFloor); });
  rules.Placements(figure, cells.nextFloorFree()).ForEach([&](int bit) { f(bit, Landing::NextFloor); });
}

CellBits CellsOf(const BoardRules& rules, int figure, int bit) {
  return rules.figures()[static_cast<std::size_t>(figure)].mask << bit;
}

}  // namespace

double BoardPlayer::Judge(const Position& p) const {
  const PlayerWeights& w = weights_;
  const CellBits free = rules_->allCells() & ~p.cells.taken;
  const CellBits nextFree = p.cells.nextFloorFree();
  const CellBits futureFree = rules_->allCells() & ~p.cells.upper;  // the holes of the floor after this one
  double score = w.floor * p.floors + w.currentCube * p.cells.taken.count() + w.nextCube * p.cells.upper.count() +
                 w.carrying * nextFree.count() + w.line * p.lines - w.isolated * Isolated(free).count() -
                 w.perimeter * Perimeter(free) - w.futurePerimeter * Perimeter(futureFree) -
                 w.futureIsolated * Isolated(futureFree).count();
  // How well each free cell of the current floor can still be filled: the Range of the figures that can cover it.
  std::array<double, kMaxCells> cover{};
  for (int figure : judgedFigures_) {
    const BoardFigure& f = rules_->figures()[static_cast<std::size_t>(figure)];
    const CellBits places = rules_->Placements(figure, free);
    if (places.none() && rules_->Placements(figure, nextFree).none()) score -= w.fitsNowhere * f.range;
    if (places.none() || w.hardCell == 0) continue;
    CellBits covered;
    for (int bit : f.cubeBits) covered |= places << bit;
    covered.ForEach([&](int cell) { cover[static_cast<std::size_t>(cell)] += f.range; });
  }
  if (w.hardCell != 0)
    free.ForEach([&](int cell) { score -= w.hardCell / (0.25 + cover[static_cast<std::size_t>(cell)]); });
  if (w.figureToWait != 0) score -= w.figureToWait * FiguresToFinish(free);
  return score;
}

CellBits BoardPlayer::PocketOf(CellBits free) const {
  CellBits pocket = free.low ? CellBits{free.low & (~free.low + 1), 0} : CellBits{0, free.high & (~free.high + 1)};
  for (;;) {
    const CellBits grown = (pocket | ((pocket >> 1) & notLastColumn_) | ((pocket << 1) & notFirstColumn_) |
                            (pocket >> rules_->side()) | (pocket << rules_->side())) & free;
    if (grown == pocket) return pocket;
    pocket = grown;
  }
}

// Each pocket of free cells waits for its own figures; figures drawn meanwhile go elsewhere.
double BoardPlayer::FiguresToFinish(CellBits free) const {
  if (waitOfShape_.size() > kMostKnownShapes) waitOfShape_.clear();  // a long run's memory stays bounded
  double figures = 0;
  while (!free.none()) {
    const CellBits pocket = PocketOf(free);
    free &= ~pocket;
    const int size = pocket.count();
    figures += size <= kLargestExactPocket ? FiguresToFill(pocket) : weights_.largePocketWait + size / 3.3;
  }
  return figures;
}

double BoardPlayer::FiguresToFill(CellBits pocket) const {
  if (pocket.none()) return 0;
  if (pocket.count() > kLargestExactPocket) return kNeverFilled;
  // The same shape anywhere on the board waits as long: it is known by its copy in the top-left corner.
  int top = kMaxSide, left = kMaxSide;
  pocket.ForEach([&](int cell) {
    top = std::min(top, cell / rules_->side());
    left = std::min(left, cell % rules_->side());
  });
  const CellBits shape = pocket >> (top * rules_->side() + left);
  if (const auto known = waitOfShape_.find(shape); known != waitOfShape_.end()) return known->second;
  std::vector<std::pair<double, double>> options;  // figures still to wait for once it is laid, its chance a draw
  for (int figure : judgedFigures_) {
    const BoardFigure& f = rules_->figures()[static_cast<std::size_t>(figure)];
    double least = kNeverFilled;
    rules_->Placements(figure, shape).ForEach(
        [&](int bit) { least = std::min(least, FiguresToFill(shape & ~(f.mask << bit))); });
    if (least < kNeverFilled) options.push_back({least, f.range / judgedRange_});
  }
  // Taking the figures that leave the least first, a figure joins while what it leaves is less than the wait so far.
  std::sort(options.begin(), options.end());
  double wait = kNeverFilled, draws = 1, chance = 0;
  for (const auto& [left, p] : options) {
    if (left >= wait) break;
    draws += p * left;
    chance += p;
    wait = std::min(kNeverFilled, draws / chance);
  }
  waitOfShape_.emplace(shape, wait);
  return wait;
}

CellBits BoardPlayer::Isolated(CellBits free) const {
  const CellBits neighbours = ((free >> 1) & notLastColumn_) | ((free << 1) & notFirstColumn_) |
                              (free >> rules_->side()) | (free << rules_->side());
  return free & ~neighbours;
}

int BoardPlayer::Perimeter(CellBits cells) const {
  const CellBits across = (cells ^ (cells >> 1)) & notLastColumn_;
  const CellBits down = (cells ^ (cells >> rules_->side())) & notLastRow_;
  return across.count() + down.count();
}

double BoardPlayer::JudgeQuickly(const Position& p, const Position& before) const {
  const CellBits free = rules_->allCells() & ~p.cells.taken;
  const CellBits neighbours = ((free >> 1) & notLastColumn_) | ((free << 1) & notFirstColumn_) |
                              (free >> rules_->side()) | (free << rules_->side());
  const int isolated = (free & ~neighbours).count();
  // Contact: laid cells next to cubes already there or to the board's edge keep the free cells together.
  const CellBits laid = p.cells.taken & ~before.cells.taken;
  const CellBits blocked = ~(rules_->allCells() & ~before.cells.taken);
  const CellBits touching = (((blocked >> 1) | ~notLastColumn_) & laid) | (((blocked << 1) | ~notFirstColumn_) & laid) |
                            (blocked >> rules_->side() & laid) | (blocked << rules_->side() & laid);
  return kFloor * p.floors + kCurrentFloorCube * p.cells.taken.count() + kNextFloorCube * p.cells.upper.count() +
         kCarryingCell * p.cells.nextFloorFree().count() + kLine * p.lines - kIsolatedHole * isolated +
         kContact * touching.count();
}

std::optional<PlayerMove> BoardPlayer::Choose(const BoardGame& game) const {
  return policy_ == PlayerPolicy::Quick ? ChooseQuickly(game) : ChooseAhead(game);
}

std::optional<PlayerMove> BoardPlayer::ChooseQuickly(const BoardGame& game) const {
  const Position start{game.board().cells, game.board().floors, 0};
  std::optional<PlayerMove> best;
  double bestScore = -std::numeric_limits<double>::infinity();
  for (int slot = 0; slot < static_cast<int>(kDealSlots); ++slot) {
    const int figure = game.offered()[static_cast<std::size_t>(slot)];
    if (figure < 0) continue;
    ForEachPlacement(*rules_, start.cells, figure, [&](int bit, Landing landing) {
      Position next = start;
      Apply(*rules_, next, CellsOf(*rules_, figure, bit), landing);
      const double score = JudgeQuickly(next, start);
      if (score > bestScore) {
        bestScore = score;
        best = PlayerMove{slot, rules_->AnchorOfBit(bit), landing};
      }
    });
  }
  return best;
}

std::vector<PlayerMove> BoardPlayer::EveryMove(const BoardGame& game) const {
  const Position start{game.board().cells, game.board().floors, 0};
  std::vector<std::pair<double, PlayerMove>> moves;
  for (int slot = 0; slot < static_cast<int>(kDealSlots); ++slot) {
    const int figure = game.offered()[static_cast<std::size_t>(slot)];
    if (figure < 0) continue;
    ForEachPlacement(*rules_, start.cells, figure, [&](int bit, Landing landing) {
      Position next = start;
      Apply(*rules_, next, CellsOf(*rules_, figure, bit), landing);
      moves.push_back({JudgeQuickly(next, start), PlayerMove{slot, rules_->AnchorOfBit(bit), landing}});
    });
  }
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<PlayerMove> out;
  for (const auto& [score, move] : moves) out.push_back(move);
  return out;
}

// A beam search over the offered figures in every order: at each step every figure still to lay goes everywhere it
// fits from each of the best boards so far; the move kept is the first of the line that ends on the best board.
std::optional<PlayerMove> BoardPlayer::ChooseAhead(const BoardGame& game) const {
  struct Line {
    Position position;
    unsigned usedSlots = 0;
    PlayerMove first;
    double score = 0;
  };
  std::vector<Line> beam{Line{Position{game.board().cells, game.board().floors, 0}, 0, {}, 0}};
  int toLay = 0;
  for (int slot = 0; slot < static_cast<int>(kDealSlots); ++slot)
    if (game.offered()[static_cast<std::size_t>(slot)] >= 0) ++toLay;
    else beam.front().usedSlots |= 1u << slot;
  std::optional<PlayerMove> best;
  double bestScore = -std::numeric_limits<double>::infinity();
  std::vector<Line> next;
  for (int depth = 0; depth < toLay && !beam.empty(); ++depth) {
    next.clear();
    for (const Line& line : beam)
      for (int slot = 0; slot < static_cast<int>(kDealSlots); ++slot) {
        if (line.usedSlots & (1u << slot)) continue;
        const int figure = game.offered()[static_cast<std::size_t>(slot)];
        ForEachPlacement(*rules_, line.position.cells, figure, [&](int bit, Landing landing) {
          Line child{line.position, line.usedSlots | (1u << slot), line.first, 0};
          Apply(*rules_, child.position, CellsOf(*rules_, figure, bit), landing);
          if (depth == 0) child.first = PlayerMove{slot, rules_->AnchorOfBit(bit), landing};
          child.score = Judge(child.position);
          next.push_back(child);
        });
      }
    if (next.empty()) break;
    // The same board reached by laying the same figures in another order is kept once, so the beam holds
    // different boards.
    std::stable_sort(next.begin(), next.end(), [](const Line& a, const Line& b) { return a.score > b.score; });
    std::size_t keep = 0;
    const auto alreadyKept = [&](const Line& line) {
      return std::any_of(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), [&](const Line& kept) {
        return kept.usedSlots == line.usedSlots && kept.position.floors == line.position.floors &&
               kept.position.cells == line.position.cells;
      });
    };
    for (std::size_t i = 0; i < next.size() && keep < static_cast<std::size_t>(kBeamWidth); ++i)
      if (!alreadyKept(next[i])) next[keep++] = next[i];
    // A line that cannot lay all its figures ends early: it is worth less than any that goes further.
    for (std::size_t i = 0; i < keep; ++i) {
      const double score = next[i].score - kDeadEnd * (toLay - depth - 1);
      if (score > bestScore) {
        bestScore = score;
        best = next[i].first;
      }
    }
    next.resize(keep);
    std::swap(beam, next);
  }
  return best;
}

}  // namespace sky::core

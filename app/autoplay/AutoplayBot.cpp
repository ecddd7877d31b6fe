/*
 * Plays a turn by trying the offered figures on the real board through pointer events and reading
 * back the landing markers, instead of working out the fit itself. Each slot is probed first: its
 * figure is picked up, carried over the cells, scored where it lands whole, and let go. The
 * gathered moves are then sorted and the best few tried through the runner's drag command until
 * one is laid. Probing needs empty hands, so each probe that picks a figure up ends with a
 * release. Whether a figure was laid is judged by its object having left the spawner's list.
 */
#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <string>

#include "app/DragPointer.h"
#include "app/ScenarioRunner.h"
#include "app/autoplay/MoveScore.h"
#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"

namespace sky {
namespace {

constexpr int kSlots = 3;

// The count must match exactly, so a partial preview is no landing: three markers for a figure of
// four cubes give false.
bool AllAlive(const std::vector<Ref<GameObject>>& markers, std::size_t count) {
  if (markers.size() != count) return false;
  return std::all_of(markers.begin(), markers.end(), [](const Ref<GameObject>& m) { return m && !m->isDestroying(); });
}

// Reads the cells from the cubes' current indexPos, so the result is true only for where the
// figure hovers now. Cubes already gone are skipped.
std::vector<CellView> CellsUnder(const Figure& figure) {
  std::vector<CellView> cells;
  for (const Ref<Cube>& c : figure.Cubes)
    if (const Cube* cube = c.get())
      cells.push_back({static_cast<int>(cube->indexPos.x), static_cast<int>(cube->indexPos.y)});
  return cells;
}

// Compares the object itself, not the slot, so a new figure dealt into the same slot does not pass
// for the old one.
bool StillOffered(const Ref<GameObject>& figure) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner || !figure || figure->isDestroying()) return false;
  return std::any_of(spawner->Spawnfigures.begin(), spawner->Spawnfigures.end(),
                     [&](const Ref<GameObject>& o) { return o.get() == figure.get(); });
}

bool BetterFirst(const AutoplayMove& a, const AutoplayMove& b) { return a.score > b.score; }

// Where the held figure lands with the pointer where it is: the board's previews after the frame.
enum class Preview { None, CurrentFloor, NextFloor };

// The current floor is asked first and wins if both sets of markers are complete.
Preview ReadPreview(const Board& board, std::size_t cubes) {
  if (AllAlive(board.placementObject, cubes)) return Preview::CurrentFloor;
  if (AllAlive(board.nextFloorMarkers(), cubes)) return Preview::NextFloor;
  return Preview::None;
}

}  // namespace

AutoplayTurn AutoplayBot::TakeTurn() {
  AutoplayTurn turn;
  std::vector<AutoplayMove> moves;
  // A figure laid while probing ends the turn at once, since the moves gathered from earlier slots
  // were scored on the board before it.
  for (int slot = 0; slot < kSlots; ++slot)
    if (ProbeSlot(slot, moves, turn)) {
      turn.found = turn.laid = true;
      return turn;
    }
  turn.found = !moves.empty();
  // A stable sort keeps equal scores in probing order: lower slot, then lower row, then lower
  // column.
  std::stable_sort(moves.begin(), moves.end(), BetterFirst);
  for (std::size_t i = 0; i < moves.size() && i < static_cast<std::size_t>(kMovesTriedPerTurn); ++i) {
    const Drop drop = Play(moves[i]);
    if (drop == Drop::Laid) {
      turn.laid = true;
      break;
    }
    // A failed move doesn't end the turn; it is counted by its kind and the next best is tried.
    ++(drop == Drop::Refused ? turn.refused : turn.unreachable);
  }
  return turn;
}

// Holds the slot's figure over each reachable cell for one frame and keeps the cells where the board's previews show
// it landing whole on one floor. The figure goes back to its slot from a place where the board shows no landing.
bool AutoplayBot::ProbeSlot(int slot, std::vector<AutoplayMove>& moves, AutoplayTurn& turn) {
  FigureSpawner* spawner = FigureSpawner::Instance.get();
  Board* board = Board::Instance.get();
  InputController* input = InputController::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!spawner || !board || !input || !camera || InputController::SelectedFigured) return false;
  Figure* figure = OfferedIn(*spawner, slot);
  if (!figure) return false;
  const std::optional<Vector2> pressAt = DragPressPoint(*camera, *figure);
  if (!pressAt) return false;
  HeadlessRunner& headless = runner_.headless();
  headless.Pointer(PointerEvent::Type::Press, *pressAt);
  // The press may have picked up nothing or another figure; releasing at the same point ends it
  // before giving up on the slot.
  if (InputController::SelectedFigured.get() != figure) {
    headless.Pointer(PointerEvent::Type::Release, *pressAt);
    return false;
  }
  // Taken before any release, because laying the figure may destroy it and the check afterwards
  // must not go through the bare pointer.
  const Ref<GameObject> root = &figure->gameObject();
  const std::size_t cubes = figure->Cubes.size();
  const auto taken = board->takenTable();
  std::optional<Vector2> letGo;  // a place where the board shows no landing
  // The bottom edge of the screen, below the slot, is the first place tried for letting go.
  const Vector2 edge(pressAt->x, 0);
  headless.Pointer(PointerEvent::Type::Move, edge);
  if (ReadPreview(*board, cubes) == Preview::None) letGo = edge;
  std::vector<std::pair<AutoplayMove, Vector2>> found;
  for (int row = 0; row < board->countBlock; ++row)
    for (int column = 0; column < board->countBlock; ++column) {
      const std::optional<Vector2> over = DragReleasePoint(*camera, *input, *figure, *board, column, row);
      if (!over) continue;
      headless.Pointer(PointerEvent::Type::Move, *over);
      const Preview preview = ReadPreview(*board, cubes);
      if (preview == Preview::None) {
        if (!letGo) letGo = *over;
        continue;
      }
      // The cells are read here, before the next pointer move carries the figure on.
      AutoplayMove move{slot, column, row, preview == Preview::NextFloor, CellsUnder(*figure), 0};
      move.score = move.nextFloor ? ScoreNextFloorMove(move.cells) : ScoreCurrentFloorMove(taken, move.cells);
      found.emplace_back(std::move(move), *over);
    }
  // With no cell fitting and no free place seen, the figure is released where it was pressed. The
  // move before the release matters, as the pointer is still over the last cell probed.
  if (letGo || found.empty()) {
    const Vector2 at = letGo.value_or(*pressAt);
    headless.Pointer(PointerEvent::Type::Move, at);
    headless.Pointer(PointerEvent::Type::Release, at);
    for (auto& [move, point] : found) moves.push_back(std::move(move));
    return !StillOffered(root);  // only a board that lays a figure showing no landing ends the turn here
  }
  // The swapped arguments turn BetterFirst into the less-than that max_element expects. Of equal
  // scores the first is kept: 2, 5, 5 picks the second entry, matching the order TakeTurn gives
  // ties.
  const auto best = std::max_element(found.begin(), found.end(),
                                     [](const auto& a, const auto& b) { return BetterFirst(b.first, a.first); });
  headless.Pointer(PointerEvent::Type::Move, best->second);
  headless.Pointer(PointerEvent::Type::Release, best->second);
  if (StillOffered(root)) ++turn.refused;
  return !StillOffered(root);
}

// Finds the figure again by its slot, as a move stores no pointer to it. A ScenarioError from the
// drag counts as unreachable; a drag that runs but leaves the figure on offer counts as refused.
AutoplayBot::Drop AutoplayBot::Play(const AutoplayMove& move) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  Figure* figure = spawner ? OfferedIn(*spawner, move.slot) : nullptr;
  if (!figure) return Drop::Unreachable;
  const Ref<GameObject> root = &figure->gameObject();
  try {
    runner_.commands().Run("drag", {std::to_string(move.slot), std::to_string(move.column), std::to_string(move.row)});
  } catch (const ScenarioError&) {
    return Drop::Unreachable;
  }
  return StillOffered(root) ? Drop::Refused : Drop::Laid;
}

}  // namespace sky

#pragma once
#include <cstdint>
#include <vector>

#include "board/core/BoardState.h"

namespace sky {

class Board;

// One cube standing on the board, as the invariant checks see it. `id` tells cubes apart within one snapshot.
struct CubeView {
  std::uintptr_t id = 0;
  int column = 0;
  int row = 0;
  bool isFullLine = false;
  bool isUp = false;
};

struct CellView {
  int column = 0;
  int row = 0;
  bool operator==(const CellView&) const = default;
  auto operator<=>(const CellView&) const = default;
};

// The board at the end of one frame, copied into plain values so the checks need no engine and tests can break it
// at will.
struct BoardSnapshot {
  int countBlock = 0;
  int countFloor = 0;
  std::vector<std::vector<int>> usedSpace;  // [column][row]
  std::vector<CubeView> currentFloor;       // firstFloor
  std::vector<CubeView> nextFloor;          // secondFloor
  std::vector<CellView> dictKeys;
  bool dictKeysWhole = true;  // every key of dict names a whole column and row
  // The held figure, when one is held: its cubes, and whether the spawner still offers it.
  bool figureHeld = false;
  bool heldFigureOffered = false;
  std::vector<std::uintptr_t> heldCubes;
  // Floors completed since the last frame, and the current floor's free cells as that frame ended.
  int floorsCompleted = 0;
  int freeCellsBefore = 0;
  // This game's coins so far, against the cubes laid on the board so far.
  long long coinsEarned = 0;
  long long cubesLaid = 0;
  // No line sweep and no floor completion under way.
  bool settled = true;
  // A floor completion is under way: the floor count has grown before the floors shift.
  bool floorCheckRunning = false;
  // The board's own model of its cells (its rules core state), which the cubes above show.
  core::FloorCells model;
};

// The board of the running scene with the held figure; the counts across frames are left for the caller.
BoardSnapshot TakeBoardSnapshot(const Board& board);
// The cells of usedSpace that hold 0.
int FreeCells(const BoardSnapshot& board);

}  // namespace sky

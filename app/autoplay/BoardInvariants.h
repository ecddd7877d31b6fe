#pragma once
#include <string>
#include <vector>

#include "app/autoplay/BoardSnapshot.h"

namespace sky {

// The rules the board keeps between frames, one per kind of fault.
enum class Invariant {
  UsedSpace,   // usedSpace holds 1 exactly on the cells of the current floor's cubes, one cube a cell
  Dict,        // the keys of dict are exactly the occupied cells of the current floor
  NextFloor,   // every next-floor cube stands on a full-line cube of the current floor marked isUp
  Coins,       // the coins earned equal the cubes laid
  HeldFigure,  // a held figure is still offered and none of its cubes is on the board
  FloorFull,   // a floor completes only once every one of its cells is taken
  LinesMarked, // once no sweep is under way, every cube of a full row or column of the current floor is full-line
  Covered,     // a current-floor cube marked covered carries a next-floor cube
  Core,        // the scene's cells agree with the rules core's, cell for cell
  View,        // the board's cubes and their marks show the board's own model of its cells, cell for cell
};

const char* InvariantName(Invariant invariant);

struct InvariantViolation {
  Invariant invariant;
  std::string detail;  // which cell, cube or count
};

// Every broken rule of the snapshot; empty for a sound board.
std::vector<InvariantViolation> CheckBoardInvariants(const BoardSnapshot& board);

}  // namespace sky

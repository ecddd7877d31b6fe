#pragma once
#include <cstdint>
#include <vector>

namespace sky {

class Board;

// Counts the cubes laid on a board over one game: a cube counts once, the first frame it stands on either floor,
// and stays counted while it moves from the next floor to the current one and into the completed floor.
class LaidCubeTally {
 public:
  // Looks at the board at the end of a frame; returns the cubes laid so far.
  long long Update(const Board& board);
  long long laid() const { return laid_; }
  void Reset();

 private:
  std::vector<std::uintptr_t> seen_;  // the cubes on the board at the last look, sorted
  std::vector<std::uintptr_t> now_;   // this look's, kept to reuse its memory
  long long laid_ = 0;
};

}  // namespace sky

#include "app/autoplay/LaidCubeTally.h"

#include <algorithm>

#include "board/Board.h"

namespace sky {

long long LaidCubeTally::Update(const Board& board) {
  // Only cubes still on the board are remembered, so a cube made later at a freed address counts as new.
  now_.clear();
  for (const std::vector<PlacedCube>* floor : {&board.firstFloor, &board.secondFloor, &board.deletedFloor})
    for (const PlacedCube& f : *floor)
      if (const Cube* cube = f.cube.get()) now_.push_back(reinterpret_cast<std::uintptr_t>(cube));
  std::sort(now_.begin(), now_.end());
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  auto known = seen_.begin();
  for (std::uintptr_t id : now_) {
    while (known != seen_.end() && *known < id) ++known;
    if (known == seen_.end() || *known != id) ++laid_;
  }
  std::swap(seen_, now_);
  return laid_;
}

void LaidCubeTally::Reset() {
  seen_.clear();
  laid_ = 0;
}

}  // namespace sky

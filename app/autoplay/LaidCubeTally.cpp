#include "app/autoplay/LaidCubeTally.h"

#include "board/floorObjectPlacement.h"

namespace sky {

long long LaidCubeTally::Update(const floorObjectPlacement& board) {
  // Only cubes still on the board are remembered, so a cube made later at a freed address counts as new.
  std::unordered_set<std::uintptr_t> now;
  now.reserve(seen_.size() + 8);
  for (const std::vector<Floor>* floor : {&board.firsFloor, &board.secondFloor, &board.deletedFloor})
    for (const Floor& f : *floor)
      if (const Cube* cube = f.cube.get()) {
        const auto id = reinterpret_cast<std::uintptr_t>(cube);
        if (now.insert(id).second && !seen_.contains(id)) ++laid_;
      }
  seen_ = std::move(now);
  return laid_;
}

void LaidCubeTally::Reset() {
  seen_.clear();
  laid_ = 0;
}

}  // namespace sky

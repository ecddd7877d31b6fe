#include "board/AutoBuild.h"

namespace sky {

std::vector<Vector3> AutoBuild::FloorPoints(bool is9x9) {
  std::vector<Vector3> points;
  if (is9x9) {
    // Steps of 1.1 from outside the board: the two outer columns miss it, the nine inner ones hit every column once.
    for (float px = -5.5f; px <= 5.5f; px += 1.1f)
      for (float pz = -9.5f; pz < 0.5f; pz += 1.f) points.emplace_back(px, 0, pz);
  } else {
    // The 7 by 7 board spans x from -3.5 to 3.5: its cell centres, never its edge.
    for (float px = -3.f; px <= 3.f; px += 1.f)
      for (float pz = -7.5f; pz < -0.5f; pz += 1.f) points.emplace_back(px, 0, pz);
  }
  return points;
}

void AutoBuild::BuildFloor(bool is9x9) {
  Board* board = floorObject ? floorObject.get() : Board::Instance.get();
  if (!board) return;
  for (const Vector3& point : FloorPoints(is9x9)) board->AutoPlant(point, preffabCube, nullptr, false);
}

}  // namespace sky

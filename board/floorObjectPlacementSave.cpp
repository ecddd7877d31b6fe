#include "board/floorObjectPlacement.h"

namespace sky {

// Rebuilds a saved board: the save reader lays the saved floors and cubes (AutoBuild::BuildFloor, AutoPlant) inside
// this rebuild, so nothing is animated, paid or tested for a loss until the whole board stands.
void floorObjectPlacement::Load() {
  if (isTutorial) return;
  BeginRebuild();
  CheckFloorInUp();
  EndRebuild();
}

// Striking a cube with the axe belongs to the axe pick; until it is on the board a strike changes nothing.
void floorObjectPlacement::AxePick(std::vector<Vector3>& /*point*/, Ref<GameObject> /*gm*/) {}

}  // namespace sky

/*
 * Drops a laid figure from the offered ones, along with empty references, then sounds the drop and
 * counts it.
 */
#include "board/spawnFigure.h"

#include <algorithm>

#include "presentation/SoundController.h"

namespace sky {

void spawnFigure::Plant(GameObject* gm) {
  std::erase_if(Spawnfigures, [gm](const Ref<GameObject>& f) { return f.get() == gm || !f; });
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayDropCube();
  ++plantedFigures;
}

}  // namespace sky

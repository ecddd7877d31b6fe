/*
 * Fills a figure's cube list from its direct children, unless it already holds cubes.
 */
#include "board/Figure.h"

#include "platform/core/GameObject.h"

namespace sky {

void Figure::Awake() {
  if (!Cubes.empty()) return;
  for (Transform* child : transform().children())
    if (Cube* cube = child->gameObject().GetComponent<Cube>()) Cubes.emplace_back(cube);
}

}  // namespace sky

#pragma once
#include <vector>

#include "board/Cube.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

// A figure: the root of a rigid group of cubes (its children) and the limits it may be dragged within.
class Figure : public Component {
 public:
  std::vector<Ref<Cube>> Cubes;  // in the order of the root's children
  Vector3 offset{3.7f, 0, -1};

  // A template that lists no cubes gets the cubes of its children, in child order.
  void Awake() override;
};

}  // namespace sky

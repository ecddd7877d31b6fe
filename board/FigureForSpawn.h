#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace sky {

// One entry of a spawner's pool: the figure's template and the chance (0 to 1) that the entry is accepted when it
// is drawn for a slot.
struct FigureForSpawn {
  Template figure;
  float Range = 0;
  std::string kind;  // the figure kind of data/ the template was made from; empty for a hand-made template
};

}  // namespace sky

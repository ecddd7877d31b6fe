#pragma once
#include <memory>
#include <vector>

#include "board/FigureCatalogue.h"
#include "board/FigureForSpawn.h"
#include "platform/core/Engine.h"

namespace sky {

class Material;

// How the figures a scene makes from figure kinds look and where the pointer finds them.
struct FigureLook {
  int layer = 0;                      // the layer of the figure and its cubes: the one the pick-up ray looks for
  std::shared_ptr<Material> material;  // the cubes' material until the equipped material set paints them
  float cellSize = 1;                  // the board's cell size: the spacing of the cubes
};

// The template of a figure kind: a root named after the kind carrying Figure (its cubes and drag limits), and one
// child per cube, in the kind's order, with its Cube (cell in the figure, material id), the cube mesh and renderer,
// and a box collider of one cell for the pick-up ray. The cubes are centred on the root.
Template MakeFigureTemplate(const FigureKind& kind, const FigureLook& look);

// The pool entries of a catalogue pool, each with its kind's template; entries naming no kind are left out.
std::vector<FigureForSpawn> MakePoolEntries(const FigureCatalogue& catalogue, const std::vector<FigurePoolEntry>& entries,
                                            const FigureLook& look);

}  // namespace sky

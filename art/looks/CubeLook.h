#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

// The surface patterns a cube texture can carry, drawn in the look's colour and accent.
enum class CubePattern { Plain, Speckle, Stripes, Dots, Checker, Wood, Marble, Bricks, Facets, Grid, Symbol };

// The marks of the symbol pattern: shapes that read the same on every face however the face is turned,
// so a player who cannot tell the colours apart still tells the cubes apart.
enum class CubeSymbol { None, Dot, Ring, Square, Diamond, Plus, Cross, FourDots, Star };

// How one kind of cube looks: base colour, accent for its pattern, the pattern, its symbol (symbol pattern only)
// and how much it glows (0 .. 1, emission added after lighting).
struct CubeLook {
  Color32 color;
  Color32 accent;
  CubePattern pattern = CubePattern::Plain;
  CubeSymbol symbol = CubeSymbol::None;
  float glow = 0;
};

// The look of one material id within a set.
struct CubeLookEntry {
  int idMaterial = 0;
  CubeLook look;
};

// One skin for the cubes: a look per material id, in data order.
struct CubeLookSet {
  int idSet = 0;
  std::string NameSet;
  std::vector<CubeLookEntry> materials;
};

// Every set of data/content/materials.json, and the board's own looks for full-line cubes and completed floors.
struct CubeLookCatalogue {
  std::vector<CubeLookSet> sets;
  std::optional<CubeLook> fullLine;
  std::optional<CubeLook> floor;
};

}  // namespace sky

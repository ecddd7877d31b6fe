#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class Material;

// A column and row of the board held as two whole-number floats, as the board's cell key.
struct CellKey {
  float x = 0;
  float y = 0;
  bool operator==(const CellKey&) const = default;
  auto operator<=>(const CellKey&) const = default;
};

// Offset of a cube inside its figure, in cells.
struct IntPair {
  int x = 0;
  int y = 0;
  bool operator==(const IntPair&) const = default;
};

// One cube, in a figure or standing on the board. The cells' state is the board's rules core; a cube only shows it:
//   indexPos    the cell it is over (held) or stands on
//   isPlant     held: the cell under it is free on the current floor
//   isUp        standing on the current floor: the core has its cell covered
//   isFullLine  the core marked its cell full-line (its look changes with the sweep)
class Cube : public Component {
 public:
  CellKey indexPos;
  bool isPlant = false;
  bool isUp = false;
  bool isFullLine = false;
  IntPair positionForDetectedLose;
  int IdMaterial = 0;
  bool isTutorialPreffab = false;

  // Remembers the material the cube was made with, then takes the look of the equipped set for its material id.
  void Awake() override;
  // The look of the equipped set for IdMaterial, or the material the cube was made with when the set has no entry
  // for it (so a cube re-skinned from a set that had one to a set that has none gets its own look back).
  void ApplySelectedMaterial();

 private:
  std::shared_ptr<Material> ownMaterial_;
};

}  // namespace sky

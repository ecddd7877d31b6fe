#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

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

// One cube, in a figure or standing on the board, with the flags the board keeps per cube.
class Cube : public Component {
 public:
  CellKey indexPos;
  bool isPlant = false;
  bool isFree = false;
  bool isUp = false;
  bool isFullLine = false;
  IntPair positionForDetectedLose;
  int IdMaterial = 0;
  bool isTutorialPreffab = false;

  // Takes the look of the equipped material set for this cube's material id.
  void Awake() override;
  // The look of the equipped set for IdMaterial; the template's material stays when the set has no such entry.
  void ApplySelectedMaterial();
};

}  // namespace sky

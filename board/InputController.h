#pragma once
#include <optional>
#include <vector>

#include "board/Figure.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/input/TapSwitch.h"

namespace sky {

class Board;
class Camera;
using BoardRef = Ref<Board>;

// Turns the single pointer into the pick-up, drag and drop of one offered figure: a press picks the figure under
// the pointer, a hold carries it above the board within its drag limits and hands its cubes to the board every
// frame, a release hands them over once more for the drop.
class InputController : public Component {
 public:
  static inline Ref<InputController> Instance;
  // While set the board ignores presses and drags: the panels that cover the board set it (through
  // GameController::IsDisableTap), the input clears it when its scene starts.
  static inline bool& isTapDisabled = TapSwitch::disabled;
  LayerMask layer = LayerMask::All;  // what the pick-up ray may hit
  static inline Ref<Figure> SelectedFigured;
  BoardRef board;
  Vector3 offset{0};  // added to the pointer's world point while dragging
  // How far (world z) a held figure is carried beyond the finger, when the scene sets it. Unset, the distance comes
  // from the figure's depth before the camera (its depth less kPointerDepthShift), which only suits a camera about
  // that far away: a distant camera would carry the figure off the board.
  std::optional<float> fingerLift;
  bool is7X7 = false;

  // Held figures are carried this high above the current floor.
  static constexpr float kHoldHeight = 2.5f;
  // The pointer's world point is taken this far in front of the held figure's start depth.
  static constexpr float kPointerDepthShift = 10;
  // The held figure is carried this far beyond the pointer, so the finger does not hide it.
  static constexpr float kAheadOfPointer = 0.75f;
  // A mouse cursor hides little: the held figure floats only this share of the screen's height above it.
  static constexpr float kMouseLift = 0.04f;

  Event<> figurePickedUp;  // a figure was taken from its slot or the board's hold
  Event<> figureReturned;  // a held figure went back to where it was picked up

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;

  // Takes hold of a figure where it stands now: it goes back there when it is not laid.
  static void PickUp(Figure& figure);
  // Puts a held figure back where it was picked up, at slot scale, and lets it go.
  static void MoveToStartPos();

  // The held figure's place (x, z) kept within its drag limits `limits` on a board of 7 or 9 cells a side.
  static Vector2 ClampToDragLimits(Vector2 place, Vector3 limits, bool is7X7);
  // The held figure's start in screen coordinates (z: its distance from the camera), as taken at the pick-up.
  Vector3 heldScreenPoint() const { return screenPoint; }
  // The board is 7 by 7: the rating game's board says so in a rating game, this controller elsewhere.
  bool boardIs7X7() const;
  // The height held figures are carried at over the current floor.
  static float HoldY();
  // Under a mouse cursor at `pointer` (screen pixels) the held figure's root stands where the line of sight through a
  // point kMouseLift above the cursor meets the hold height; nothing when that line does not come down to it.
  static std::optional<Vector3> PlaceUnderMouse(const Camera& camera, Vector3 pointer);
  // The cursor position that carries the held figure's root to `place` (taken at the hold height).
  static Vector2 MouseFor(const Camera& camera, Vector3 place);

 private:
  bool InputBlocked() const;
  void PickUnderPointer();
  std::vector<Vector3> MoveHeldFigure(Figure& held);

  static inline Vector3 startPos{0};
  Vector3 screenPoint{0};
};

}  // namespace sky

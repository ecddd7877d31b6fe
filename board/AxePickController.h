#pragma once
#include "board/PowerUpStock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Text;

// The axe pick: taken from its control with a press, carried over the board by the same press (the board marks the
// cube under it) and let go to strike that cube out. A release within half a second of taking it only puts it away.
// A use is spent only for a cube actually struck; with none left, the control offers a rewarded video for one.
class AxePickController : public Component {
 public:
  static inline Ref<AxePickController> Instance;
  static constexpr float kStrikeGuardSeconds = 0.5f;
  static constexpr float kHoldHeight = 2.5f;  // above the current floor
  static constexpr float kAheadOfPointer = 3;  // the axe is carried this far beyond the pointer

  Ref<GameObject> AxePick;           // follows the pointer while equipped
  Ref<GameObject> AxePickAnimation;  // the strike, played at the struck cube
  bool isEquip = false;
  Vector3 offset{0};  // added to the pointer's world position
  Ref<Text> countAxePickText;
  Ref<Text> PrecountAxePickText;
  int countAxePick = 0;
  float timerEnable = 0;  // game time before which a release does not strike
  Ref<GameObject> rewardIcon;
  Ref<GameObject> PrerewardIcon;
  RewardedVideoOffer video;  // a use for a video, when none is left
  // The axe was taken in hand, and it struck a cube out (the moments of their sounds); the scene connects them.
  Event<> axeTaken;
  Event<> cubeStruck;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Bound to the axe controls (on their press).
  void EquipAxe();
  // The board struck a cube: puts the axe away and spends one use. False (and nothing spent) when no use is left.
  bool GrabAxe();
  void CheckReward();

  // Where the axe is carried: its tip, from which the board looks down for the cube to strike.
  Vector3 axePosition() const { return axePosition_; }
  // The pointer's world point that carries the axe over `target` (x and z), at the depth the axe is carried at.
  static Vector3 PointerWorldPointFor(Vector3 target, Vector3 offset) {
    return Vector3(target.x - offset.x, 0, target.z - kAheadOfPointer - offset.z);
  }
  // The point whose depth from the camera the pointer is taken at: the centre of the world at the current floor's
  // height, so the axe reaches the same cells from the same places on the screen however high the tower (and the
  // camera with it) has risen.
  static Vector3 DepthOrigin();

 private:
  PowerUpWidgets Widgets() const { return {countAxePickText, PrecountAxePickText, rewardIcon, PrerewardIcon}; }
  void SyncWithStore();
  void FollowPointer(float depth);
  void PlaceAxe(Vector3 worldPoint);
  void HandToBoard();
  void PutAway();

  static inline Vector3 startPos{0};
  Vector3 screenPoint{0};
  Vector3 axePosition_{0};
  bool shownVideoLoaded_ = false;
  bool cancelledGameOver_ = false;  // taken on the pre-game-over panel, which it closed
  bool struck_ = false;             // a cube was struck since the axe was taken
};

}  // namespace sky

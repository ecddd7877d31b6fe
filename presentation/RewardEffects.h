#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class RectTransform;

// How the rewards of play look, read from the game screen's data.
struct RewardLook {
  Color lineSpark{1, 0.93f, 0.55f, 1};
  Color floorSpark{1, 0.8f, 0.35f, 1};
  float coinSeconds = 0.6f;   // the flight of one coin to the counter
  float coinStagger = 0.06f;  // between the coins of one reward
  int coinsShownAtMost = 6;   // coins flown for one reward, whatever it paid
  float counterPop = 1.25f;   // the counter's icon scale when a coin lands
};

// The board's rewards made visible: sparks burst along a completed line and over a completed floor, and every coin
// earned flies from where it was earned to the coin counter, whose icon pops as it lands. Scenes without a counter
// or sparks simply show less.
class RewardEffects : public Component {
 public:
  static inline Ref<RewardEffects> Instance;

  RewardLook look;
  Ref<RectTransform> coinIcon;  // where the coins fly: the counter's icon

  void Awake() override { Instance = this; }

  // A line from the cube at `first` to the cube at `last` (world points) became full.
  void LineCompleted(Vector3 first, Vector3 last);
  // The floor around `centre` is complete.
  void FloorCompleted(Vector3 centre);
  // `count` coins were earned at the world point `at`.
  void CoinsEarned(Vector3 at, int count);

  int coinsInFlight() const { return coinsInFlight_; }
  int coinsLanded() const { return coinsLanded_; }
  int linesBurst() const { return linesBurst_; }
  int floorsBurst() const { return floorsBurst_; }

 private:
  void Burst(const char* name, Vector3 at, float radius, Color colour, int count, float speed);
  void FlyCoin(Vector2 fromScreen, float delay);
  void Land();

  int coinsInFlight_ = 0;
  int coinsLanded_ = 0;
  int linesBurst_ = 0;
  int floorsBurst_ = 0;
};

}  // namespace sky

#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/Level.h"

namespace sky {

class Text;

// The world map of the main menu: the globe of the shown country with its built landmarks, the country's name and
// built count, the lock over a country not yet unlocked, and the swipes and buttons that turn the globe to the next or
// previous country.
class LevelController : public Component {
 public:
  static constexpr float kSwipePixels = 100;     // a shorter drag is a tap
  static constexpr float kTurnSeconds = 2;       // the globe's half turn to the next country
  static constexpr float kSwapSeconds = 0.5f;    // real time into the turn at which the next country's globe shows
  static constexpr const char* kTurnTag = "Planet";

  Ref<Text> LevelName;
  Ref<Text> LevelCount;
  int levelAll = 0;
  int levelComplete = 0;
  std::vector<Level> Levels;  // scene values: IDs 1 to N in order
  int CurrentLevel = 1;
  Ref<GameObject> currenPlanet;
  bool isRotate = false;
  static inline bool isEnable = true;
  Ref<GameObject> Lock;
  int indexEndBuild = 0;
  Vector3 press{0};

  void Awake() override;
  void Start() override;  // GetInfo
  void Update() override;

  void GetInfo();
  void NextLevel();
  void PreviousLevel();

  // The level whose ID is `id`; nullptr when there is none.
  Level* FindLevel(int id);

 private:
  void Turn(int direction);
  void SwapGlobe();
  void ShowLandmarks(Level& level);
  void ShowName(const Level& level);
  void ShowCount();
  void LoadShownSave() const;
  bool isBlocked() const;

  // A release is a swipe only when its own press reached the map (not a press that closed a panel).
  bool pressAccepted_ = false;
};

}  // namespace sky

#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/RotationObject.h"

namespace sky {

class ParticleSystem;
class PauseController;
class Text;

// The building sequence of a level scene: the sphere map under the tower turns a little after every completed floor,
// the end-of-landmark panel opens after the landmark's last floor, and its continue action (JumpBuild) marks the
// landmark built and carries the sphere on to the next one with a dip-and-turn jump.
class RotateController : public Component {
 public:
  static constexpr float kTurnSeconds = 2;   // every turn takes about this long, whatever its size
  static constexpr float kJumpPower = -5;    // the jump dips this far and comes back
  static constexpr float kJumpSeconds = 4;

  static inline Ref<RotateController> Instance;

  std::vector<RotationObject> RotationObjects;
  Ref<GameObject> SpheraMap;  // turns about its own x axis
  Ref<ParticleSystem> ParticleDown;
  int currentStep = 0;              // turns still to come for the current landmark
  float currentRotationStep = 0;    // size of the running or next turn, degrees
  bool isRotate = false;
  float angle = 0;                  // where the running turn aims, in [0, 360)
  bool jumpimg = false;             // the running turn belongs to a jump
  bool isTranslate = false;         // the running turn passes through 0 degrees
  int indexActive = 0;
  Ref<Text> CurrentLevelName;
  Ref<Text> CurrentCountLevel;
  std::string currentKeyName;
  std::string currentKeyDescription;
  std::string currentIdLeaderBoard;
  bool isCurrentStep = false;  // currentStep came from the board save and is kept once
  int indexBuildForUnlockNextCountry = -1;
  std::string KeyCountryName;
  bool isNextCountryOpen = false;
  Ref<PauseController> Pause;  // while it is paused a turn leaves the board's input off

  void Awake() override;
  void Start() override;
  void Update() override;

  // Starts one turn: after a completed floor (false) or for the jump (true).
  void Rotation(bool isJumping);
  // The continue action of the end-of-landmark panel.
  void JumpBuild();
  void RotationInSave(Quaternion rotation);
  void GetInfoBuild();

  // Angles of a rotation in degrees: 2 about x in [0, 360), 1 about y, 3 about z; any other type 0.
  static float ConvertQuant2Euler(float quantX, float quantY, float quantZ, float quantW, int convType);
  // The sphere's present angle about its x axis, in [0, 360).
  float SphereAngle() const;

  // Where the level stands for a board save: during the jump, the next landmark at its start (or, after the last
  // landmark, the finished country), so a save taken mid-jump never comes back as a landmark with no turns left.
  struct Place {
    int indexBuild = 0;
    int currentStep = 0;
    Quaternion sphereRotation = IdentityRotation();
    bool isLevelFinished = false;  // every landmark is built: the save holds no game to resume
  };
  Place SettledPlace() const;
  // From a landmark's last floor until the next landmark is shown, the board takes no input.
  bool holdsBoardInput() const;

  const RotationObject* CurrentLandmark() const;
  bool isJumping() const { return isJumpRunning_; }
  // Every landmark of the level has been finished and continued from.
  bool isLevelFinished() const { return isLevelFinished_; }

 private:
  RotationObject* Current();
  void SetSphereAngle(float degrees);
  void EndTurn();
  // Sets the sphere on the landmark's end angle and opens its panel; a panel reopened from a save records nothing.
  void FinishLandmark(bool isReopened = false);
  void LandJump();
  void ShowLandmark(const RotationObject& landmark);
  void DeferFloorTurn() { ++pendingFloorTurns_; }
  // A turn gives the board its input back unless a jump is under way or the pause panel covers the board.
  void AllowTapsDuringTurn() const;
  bool isEndPanelShown() const;

  float turnTarget_ = 0;  // degrees the running turn covers
  float turned_ = 0;      // degrees covered so far
  bool isJumpRunning_ = false;
  bool isLevelFinished_ = false;
  int pendingFloorTurns_ = 0;  // floors completed while the turns of this landmark were closed
};

}  // namespace sky

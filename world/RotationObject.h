#pragma once
#include "world/InfoBuild.h"

namespace sky {

// One landmark of a level, in building order: how the sphere map turns while it is built and after it, where it
// starts, and its facts. Angles in degrees about the sphere's x axis.
struct RotationObject {
  int IdBuild = 0;               // 1-based number in its country
  float Rotation = 0;            // turn after each completed floor
  int StepRotation = 0;          // completed floors (turns) that finish the landmark
  float JumpRotation = 0;        // turn during the jump that leaves it
  bool CurrentBuild = false;     // run time: the landmark being built
  float EndRotation = 0;         // sphere angle set exactly when its last turn ends
  float EndJumpRotation = 0;     // sphere angle set exactly when the jump's turn ends
  int StartFloorLevel = 0;       // floors standing when it starts
  float StartRotationLevel = 0;  // sphere angle when it starts
  InfoBuild Info;
};

}  // namespace sky

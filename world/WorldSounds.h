#pragma once
#include "presentation/SoundController.h"

namespace sky {

// The menu's and panels' sounds, through the scene's sound controller when it has one.
inline void PlayTapSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}
inline void PlaySwipeSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlaySwipe();
}

}  // namespace sky

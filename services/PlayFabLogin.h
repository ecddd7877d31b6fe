#pragma once
#include "platform/core/Component.h"

namespace sky {

// Logs the player in to the leaderboard service with the device's identifier when its scene starts, making the
// account on the first run; the title id of the build's settings is given to the client unless it holds one.
class PlayFabLogin : public Component {
 public:
  static constexpr const char* kSuccess = "Congratulations, you made your first successful API call!";
  static constexpr const char* kFailure = "Something went wrong with your first API call.  :(";

  void Start() override;
};

}  // namespace sky

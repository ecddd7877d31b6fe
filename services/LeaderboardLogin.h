#pragma once
#include "platform/core/Component.h"

namespace sky {

// Logs the player in to the leaderboard service with the device's identifier as its scene is made, making the
// account on the first run; the title id of the build's settings is given to the client unless it holds one.
// The login is asked for at creation rather than at scene start: a board that resumes its save completes its floors
// in its own start, and each of them submits a height, which needs the login asked for first.
class LeaderboardLogin : public Component {
 public:
  static constexpr const char* kSuccess = "Congratulations, you made your first successful API call!";
  static constexpr const char* kFailure = "Something went wrong with your first API call.  :(";

  void Awake() override;
};

}  // namespace sky

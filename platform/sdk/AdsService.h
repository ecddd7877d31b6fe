#pragma once
#include <string>

#include "platform/sdk/RewardedVideoAd.h"

namespace sky::ads {

// The ads client's entry points: initialisation with the application identifier and the one shared
// rewarded-video client of the running app.
struct AdsService {
  static void Initialize(const std::string& applicationId);
  static RewardedVideoAd& RewardBasedVideo();
};

}  // namespace sky::ads

#pragma once
#include <string>

#include "platform/sdk/RewardBasedVideoAd.h"

namespace sky::ads {

// The ads client's entry points: initialisation with the application identifier and the one shared
// rewarded-video client of the running app.
struct MobileAds {
  static void Initialize(const std::string& applicationId);
  static RewardBasedVideoAd& RewardBasedVideo();
};

}  // namespace sky::ads

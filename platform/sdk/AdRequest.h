#pragma once
#include <string>
#include <vector>

namespace sky::ads {

// What a request for an ad carries. Test devices get test ads whatever the ad unit serves.
// The reward fields say what the desktop stand-in's video grants; a real ad unit's reward is set on the ad server.
struct AdRequest {
  std::vector<std::string> testDevices;
  double rewardAmount = 1;
  std::string rewardType = "Reward";
};

}  // namespace sky::ads

#include "platform/sdk/MobileAds.h"

#include "platform/sdk/RewardedVideoStandIn.h"

namespace sky::ads {

// This build has no ads network: the stand-in of the running engine serves every call.
void MobileAds::Initialize(const std::string& applicationId) { RewardedVideoStandIn::Current().Initialize(applicationId); }

RewardBasedVideoAd& MobileAds::RewardBasedVideo() { return RewardedVideoStandIn::Current(); }

}  // namespace sky::ads

#include "platform/sdk/AdsService.h"

#include "platform/sdk/RewardedVideoStandIn.h"

namespace sky::ads {

// This build has no ads network: the stand-in of the running engine serves every call.
void AdsService::Initialize(const std::string& applicationId) { RewardedVideoStandIn::Current().Initialize(applicationId); }

RewardedVideoAd& AdsService::RewardBasedVideo() { return RewardedVideoStandIn::Current(); }

}  // namespace sky::ads

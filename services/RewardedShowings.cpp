#include "services/RewardedShowings.h"

namespace sky {

RewardedShowings::Id RewardedShowings::BeginShown() { return open_ = ++latest_; }

RewardedShowings::Id RewardedShowings::RecordNotShown() { return ++latest_; }

void RewardedShowings::EndOpen() { open_ = 0; }

void RewardedShowings::ResetForTests() { latest_ = open_ = 0; }

}  // namespace sky

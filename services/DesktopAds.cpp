#include "services/DesktopAds.h"

#include "platform/sdk/RewardedVideoStandIn.h"
#include "services/AdsSettings.h"

namespace sky {

void ConfigureDesktopAds(Engine& engine, std::optional<bool> loadsFailFromCommandLine) {
  // The argument of value_or is evaluated in either case, so the ads settings are read even when
  // the command line decides.
  ads::RewardedVideoStandIn::Of(engine).SetLoadsFail(loadsFailFromCommandLine.value_or(AdsSettings::Get().desktopLoadsFail));
}

}  // namespace sky

#include "platform/sdk/LeaderboardService.h"

#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardStandIn.h"

namespace sky::leaderboard {

std::unique_ptr<LeaderboardService> MakeLeaderboardService(const LeaderboardBackendSettings& settings) {
  if (!settings.url.empty()) {
    if (std::unique_ptr<LeaderboardService> online = MakeHttpLeaderboardService(settings.url)) return online;
    Debug::LogWarning("This build cannot reach the online leaderboard service at " + settings.url +
                      "; the leaderboards are kept on this device instead");
  }
  return std::make_unique<LeaderboardStandIn>(settings.standingsPath);
}

}  // namespace sky::leaderboard

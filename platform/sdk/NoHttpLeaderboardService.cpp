#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// This build reaches no online service: the stand-in serves every call.
std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string&) { return nullptr; }

}  // namespace sky::leaderboard

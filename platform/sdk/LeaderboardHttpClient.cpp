#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// This build has no HTTP client for the online service: the factory falls back to the stand-in.
std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string&) { return nullptr; }

}  // namespace sky::leaderboard

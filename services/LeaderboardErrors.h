#pragma once
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardService.h"

namespace sky::playfab_log {

inline constexpr const char* kDebugInformation = "Here's some debug information:";
inline constexpr const char* kApiCallFailed =
    "Something went wrong with your API call. Here's some debug information:";

// The warning of a failed leaderboard call, then the client's report of the error.
inline void LogFailedCall(const leaderboard::LeaderboardError& error) {
  Debug::LogWarning(kApiCallFailed);
  Debug::LogError(error.GenerateErrorReport());
}

}  // namespace sky::playfab_log

#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// How long one call may take on each leg before it fails. A failed call is reported, never sent again.
struct HttpLeaderboardTimeouts {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds read{5000};
  std::chrono::milliseconds write{5000};
};

// The online service's client over HTTP (POST <url>/Client/<call>, JSON bodies, the session ticket in the
// X-Authorization header). Calls go out one at a time, in call order, on a worker thread; their replies are kept
// until DeliverReplies() hands them to the main thread on a later frame. Null for a URL that is not http(s)://.
std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url,
                                                               const HttpLeaderboardTimeouts& timeouts);

}  // namespace sky::leaderboard

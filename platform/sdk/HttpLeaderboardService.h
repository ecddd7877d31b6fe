#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// How long one call may take on each leg and as a whole, and how large its reply may be, before it fails. A failed
// call is reported, never sent again. The whole-call limit also ends a reply that trickles in a byte at a time.
struct HttpLeaderboardTimeouts {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds read{5000};
  std::chrono::milliseconds write{5000};
  std::chrono::milliseconds whole{10000};
  std::size_t maxReplyBytes = std::size_t{1} << 20;  // the top 50 rows are a few KB
};

// The online service's client over HTTP (POST <url>/Client/<call>, JSON bodies, the session ticket in the
// X-Authorization header). Calls go out one at a time, in call order, on a worker thread; their replies are kept
// until DeliverReplies() hands them to the main thread on a later frame. Null for a URL that is not http(s)://.
std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url,
                                                               const HttpLeaderboardTimeouts& timeouts);

}  // namespace sky::leaderboard

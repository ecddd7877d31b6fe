#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "server/LeaderboardStore.h"
#include "server/RateLimiter.h"
#include "server/ScoreVerifier.h"

namespace sky::server {

// What the service answers: an HTTP status and a JSON body. Success is {"code", "status", "data"}, a refusal is
// {"code", "status", "error", "errorMessage"}.
struct ApiReply {
  int status = 200;
  std::string body;
};

ApiReply ErrorReply(int status, const std::string& error, const std::string& message);

// How submitted heights are checked against the games that reached them.
struct ScoreChecks {
  const ScoreVerifier* verifier = nullptr;  // when set, a submission's game record is replayed
  bool requireRecords = false;              // a height above 0 is accepted only with its record
  double recordsPerMinute = 30;             // replays per player and per address, in bursts of...
  double recordBurst = 10;
};

// The client calls of the service, independent of the HTTP server that carries them. Every input is outside
// text: the body is read with the nesting cap, every member checked, and a call other than the login needs the
// session ticket its login handed out, which alone decides whose entries the call may read as "own" or write.
class LeaderboardApi {
 public:
  explicit LeaderboardApi(LeaderboardStore& store, ScoreChecks checks = {})
      : store_(store),
        checks_(checks),
        replaysByPlayer_(checks.recordsPerMinute, checks.recordBurst),
        replaysByAddress_(checks.recordsPerMinute * 4, checks.recordBurst * 4) {}

  static bool IsOperation(std::string_view operation);
  static std::vector<std::string_view> Operations();
  // `operation` is the call's name ("LoginWithAndroidDeviceID", ...), `ticket` the session ticket sent with it,
  // `clientAddress` where the call came from (for the limits on replays).
  ApiReply Handle(std::string_view operation, std::string_view body, std::string_view ticket,
                  std::string_view clientAddress = "");
  // GET /health: 200 when Redis answers, 503 when it does not.
  ApiReply Health();

 private:
  void NoteStoreDown(const char* why);
  void NoteStoreUp();

  friend struct CallContext;
  LeaderboardStore& store_;
  ScoreChecks checks_;
  RateLimiter replaysByPlayer_;
  RateLimiter replaysByAddress_;
  std::atomic<bool> storeDown_{false};
};

}  // namespace sky::server

/*
 * Starts Redis first and launches the server program on its port only once Redis is up, so a
 * failed start leaves program_ null and ready() false.
 */
#include "tests/server/support/LeaderboardServerProcess.h"

namespace sky::servicetest {

LeaderboardServerProcess::LeaderboardServerProcess(std::string serverBinary) {
  if (!redis_.Start()) return;
  program_ = std::make_unique<ServerProgram>(
      serverBinary,
      std::vector<std::string>{"--redis-port", std::to_string(redis_.port()), "--workers", "8", "--log-requests", "false"});
}

}  // namespace sky::servicetest

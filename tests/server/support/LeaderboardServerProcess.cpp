#include "tests/server/support/LeaderboardServerProcess.h"

namespace sky::servicetest {

LeaderboardServerProcess::LeaderboardServerProcess(std::string serverBinary, std::vector<std::string> settings,
                                                   const std::string& outputPath) {
  if (!redis_.Start()) return;
  std::vector<std::string> args = {"--redis-port", std::to_string(redis_.port()), "--workers", "8", "--log-requests", "false"};
  args.insert(args.end(), settings.begin(), settings.end());
  program_ = std::make_unique<ServerProgram>(serverBinary, args, 0, outputPath);
}

}  // namespace sky::servicetest

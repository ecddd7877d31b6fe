#include "services/LeaderboardPlayFab.h"

#include <string>

#include "platform/core/Log.h"

namespace sky {

void LeaderboardPlayFab::SubmitScore(int metres) { Debug::Log("SubmitScore " + std::to_string(metres)); }

}  // namespace sky

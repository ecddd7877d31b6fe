#include "services/LeaderboardPlayFab.h"

#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Log.h"

namespace sky {

// The best height is read at creation, not at scene start: a board rebuilt at scene start may complete floors and
// submit before this component's start, and a best of 0 would then let that lower height overwrite the stored one.
void LeaderboardPlayFab::Awake() {
  Instance = this;
  MaxRecords = Data_LoaderController::GetInt(bestKey());
}

// Each board size has its own stored best, so a 7x7 height cannot replace a 9x9 one.
const char* LeaderboardPlayFab::bestKey() const { return is7X7 ? Keys::MaxRecords7X7 : Keys::MaxRecords; }

void LeaderboardPlayFab::SubmitScore(int playerScore) {
  Debug::Log("Leaderboard call not sent (no leaderboard service): UpdatePlayerStatistics \"" +
             std::string(statisticName()) + "\" = " + std::to_string(playerScore));
  if (MaxRecords < playerScore) {
    Data_LoaderController::SetInt(bestKey(), playerScore);
    MaxRecords = playerScore;
  }
}

void LeaderboardPlayFab::GameOver() {
  SubmitScore(MaxRecords);
  Debug::Log("Leaderboard call not sent (no leaderboard service): show the leaderboard \"" +
             std::string(statisticName()) + "\"");
  isGameOver = true;
}

}  // namespace sky

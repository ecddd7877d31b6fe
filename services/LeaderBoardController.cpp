/*
 * Passes leaderboard openings and scores on to the scene's GamesServiceManager, looked up anew on
 * each call; with no manager in the scene the call ends in a logged warning.
 */
#include "services/LeaderBoardController.h"

#include "platform/core/Log.h"
#include "services/GamesServiceManager.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

GamesServiceManager* Wrapper() {
  GamesServiceManager* manager = GamesServiceManager::Instance.get();
  if (!manager) Debug::LogWarning("No games-service wrapper in this scene: the leaderboard call goes nowhere");
  return manager;
}

}  // namespace

void LeaderBoardController::Awake() { Instance = this; }

void LeaderBoardController::OpenLeaderBoard(const std::string& id) {
  service_texts::PlayTapSound();
  if (GamesServiceManager* manager = Wrapper()) manager->OpenLeaderBoard(id);
}

void LeaderBoardController::SetLeaderBoard(int score, const std::string& id) {
  // The cast picks the 64-bit overload; without it the call would resolve to this same function
  // and recurse without end.
  SetLeaderBoard(static_cast<std::int64_t>(score), id);
}

void LeaderBoardController::SetLeaderBoard(std::int64_t timeSpan, const std::string& id) {
  if (GamesServiceManager* manager = Wrapper()) manager->SetScoreToLeaderBoard(timeSpan, id);
}

}  // namespace sky

/*
 * Passes leaderboard calls on to PlayServiceManager, which is looked up again at each call instead
 * of being held. Without one, Wrapper logs a warning and the call ends there. Both score overloads
 * meet in the 64-bit one.
 */
#include "services/LeaderBoardController.h"

#include "platform/core/Log.h"
#include "services/PlayServiceManager.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

PlayServiceManager* Wrapper() {
  PlayServiceManager* manager = PlayServiceManager::Instance.get();
  if (!manager) Debug::LogWarning("No games-service wrapper in this scene: the leaderboard call goes nowhere");
  return manager;
}

}  // namespace

void LeaderBoardController::Awake() { Instance = this; }

void LeaderBoardController::OpenLeaderBoard(const std::string& id) {
  service_texts::PlayTapSound();
  if (PlayServiceManager* manager = Wrapper()) manager->OpenLeaderBoard(id);
}

void LeaderBoardController::SetLeaderBoard(int score, const std::string& id) {
  // The cast selects the 64-bit overload; without it this method would call itself endlessly.
  SetLeaderBoard(static_cast<std::int64_t>(score), id);
}

void LeaderBoardController::SetLeaderBoard(std::int64_t timeSpan, const std::string& id) {
  if (PlayServiceManager* manager = Wrapper()) manager->SetScoreToLeaderBoard(timeSpan, id);
}

}  // namespace sky

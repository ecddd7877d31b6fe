#include "services/LeaderBoardController.h"

#include "platform/core/Log.h"
#include "presentation/SoundController.h"

namespace sky {
namespace {

void LogUnsent(const std::string& call) { Debug::Log("Leaderboard call not sent (no leaderboard service): " + call); }

}  // namespace

void LeaderBoardController::Awake() { Instance = this; }

void LeaderBoardController::OpenLeaderBoard(const std::string& id) {
  if (SoundController::Instance) SoundController::Instance->PlayTap();
  LogUnsent("OpenLeaderBoard \"" + id + "\"");
}

void LeaderBoardController::SetLeaderBoard(int score, const std::string& id) {
  SetLeaderBoard(static_cast<std::int64_t>(score), id);
}

void LeaderBoardController::SetLeaderBoard(std::int64_t timeSpan, const std::string& id) {
  LogUnsent("SetLeaderBoard " + std::to_string(timeSpan) + " \"" + id + "\"");
}

}  // namespace sky

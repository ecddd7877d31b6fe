#include "services/GamesServiceManager.h"

#include "platform/sdk/PlayGamesStandIn.h"
#include "platform/ui/Text.h"
#include "services/GamesServiceIds.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

playgames::PlayGamesStandIn& Platform() { return playgames::PlayGamesStandIn::Current(); }

}  // namespace

void GamesServiceManager::Awake() {
  Instance = this;
  Platform().SetDebugLogEnabled(true);
  Platform().Activate();
  // Read leaves a missing or malformed identifier empty, and such a board is not registered.
  for (const GamesServiceIds::Named& board : GamesServiceIds::Get().All())
    if (!board.id->empty()) Platform().RegisterLeaderboard(*board.id, board.constant);
}

void GamesServiceManager::Start() { Authenticate(); }

void GamesServiceManager::Authenticate() {
  Platform().Authenticate([](bool) {});
}

void GamesServiceManager::SignInFirst() {
  if (!Platform().IsAuthenticated()) Authenticate();
}

void GamesServiceManager::OpenLeaderBoard(const std::string& idLeaderBoard) {
  SignInFirst();
  if (idLeaderBoard.empty() || idLeaderBoard == " ")
    Platform().ShowLeaderboardUI();
  else
    Platform().ShowLeaderboardUI(idLeaderBoard);
}

void GamesServiceManager::SetScoreToLeaderBoard(std::int64_t score, const std::string& idLeaderBoard) {
  SignInFirst();
  Platform().ReportScore(score, idLeaderBoard, [](bool) {});
}

void GamesServiceManager::GetRankPlayer(const std::string& idLeaderBoard, Ref<Text> textYouRank) {
  SignInFirst();
  if (textYouRank) textYouRank->text = "...";
  Platform().LoadScores(idLeaderBoard, [textYouRank](std::optional<playgames::PlayerScore> own) {
    // With no score of the player's own, the text keeps its "..."; a rank of 7 gives the localized
    // YouRankTxt followed by ": 7".
    if (!own || !textYouRank) return;
    textYouRank->text = service_texts::Localized("YouRankTxt") + ": " + std::to_string(own->rank);
  });
}

}  // namespace sky

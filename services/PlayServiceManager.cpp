/*
 * Forwards sign-in, leaderboard and score calls to the one current platform object. Awake
 * activates it and registers the boards before Start asks for the first sign-in. The results of
 * sign-in and score reports are ignored.
 */
#include "services/PlayServiceManager.h"

#include "platform/sdk/PlayGamesStandIn.h"
#include "platform/ui/Text.h"
#include "services/GPGSIds.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

playgames::PlayGamesStandIn& Platform() { return playgames::PlayGamesStandIn::Current(); }

}  // namespace

void PlayServiceManager::Awake() {
  Instance = this;
  Platform().SetDebugLogEnabled(true);
  Platform().Activate();
  // Boards without an id in the settings are skipped.
  for (const GPGSIds::Named& board : GPGSIds::Get().All())
    if (!board.id->empty()) Platform().RegisterLeaderboard(*board.id, board.constant);
}

void PlayServiceManager::Start() { Authenticate(); }

void PlayServiceManager::Authenticate() {
  Platform().Authenticate([](bool) {});
}

// A refused sign-in is not remembered, so the next operation simply asks again.
void PlayServiceManager::SignInFirst() {
  if (!Platform().IsAuthenticated()) Authenticate();
}

void PlayServiceManager::OpenLeaderBoard(const std::string& idLeaderBoard) {
  SignInFirst();
  if (idLeaderBoard.empty() || idLeaderBoard == " ")
    Platform().ShowLeaderboardUI();
  else
    Platform().ShowLeaderboardUI(idLeaderBoard);
}

void PlayServiceManager::SetScoreToLeaderBoard(std::int64_t score, const std::string& idLeaderBoard) {
  SignInFirst();
  Platform().ReportScore(score, idLeaderBoard, [](bool) {});
}

void PlayServiceManager::GetRankPlayer(const std::string& idLeaderBoard, Ref<Text> textYouRank) {
  SignInFirst();
  if (textYouRank) textYouRank->text = "...";
  Platform().LoadScores(idLeaderBoard, [textYouRank](std::optional<playgames::PlayerScore> own) {
    // With no score for the player the "..." stays; a rank of 12 puts ": 12" after the localized
    // label.
    if (!own || !textYouRank) return;
    textYouRank->text = service_texts::Localized("YouRankTxt") + ": " + std::to_string(own->rank);
  });
}

}  // namespace sky

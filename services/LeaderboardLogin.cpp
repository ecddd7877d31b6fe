/*
 * Sends one device login when the component is created and logs the outcome; the reply handlers
 * capture nothing, so they do not depend on the component still existing when they run.
 */
#include "services/LeaderboardLogin.h"

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardClient.h"
#include "services/GamesServiceIds.h"
#include "services/LeaderboardErrors.h"

namespace sky {

void LeaderboardLogin::Awake() {
  leaderboard::LeaderboardClient& client = leaderboard::LeaderboardClient::Current();
  // A title id already set on the shared client wins. The request copies whichever id results, so
  // this has to come first.
  if (client.TitleId.empty()) client.TitleId = GamesServiceIds::Get().playFabTitleId;
  leaderboard::LoginWithAndroidDeviceIDRequest request;
  request.TitleId = client.TitleId;
  request.AndroidDeviceId = Device::uniqueIdentifier();
  request.CreateAccount = true;
  client.service().LoginWithAndroidDeviceID(
      request, [](const leaderboard::LoginResult&) { Debug::Log(kSuccess); },
      [](const leaderboard::LeaderboardError& error) {
        Debug::LogWarning(kFailure);
        Debug::LogError(playfab_log::kDebugInformation);
        Debug::LogError(error.GenerateErrorReport());
      });
}

}  // namespace sky

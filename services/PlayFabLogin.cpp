/*
 * Sends one login request as the component wakes and logs the outcome. Neither reply changes any
 * state here, so a failed login is reported but not tried again by this class.
 */
#include "services/PlayFabLogin.h"

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardClient.h"
#include "services/GPGSIds.h"
#include "services/PlayFabErrors.h"

namespace sky {

void PlayFabLogin::Awake() {
  leaderboard::LeaderboardClient& client = leaderboard::LeaderboardClient::Current();
  if (client.TitleId.empty()) client.TitleId = GPGSIds::Get().playFabTitleId;
  leaderboard::LoginWithAndroidDeviceIDRequest request;
  request.TitleId = client.TitleId;
  request.AndroidDeviceId = Device::uniqueIdentifier();
  request.CreateAccount = true;
  // The callbacks capture nothing, so a late reply touches no member of this component.
  client.service().LoginWithAndroidDeviceID(
      request, [](const leaderboard::LoginResult&) { Debug::Log(kSuccess); },
      [](const leaderboard::PlayFabError& error) {
        Debug::LogWarning(kFailure);
        Debug::LogError(playfab_log::kDebugInformation);
        Debug::LogError(error.GenerateErrorReport());
      });
}

}  // namespace sky

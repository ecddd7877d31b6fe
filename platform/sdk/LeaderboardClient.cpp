/*
 * Makes the leaderboard backend on the first call of service() and passes on its replies once per
 * frame.
 */
#include "platform/sdk/LeaderboardClient.h"

#include "platform/core/Engine.h"
#include "platform/files/Files.h"
#include "platform/sdk/LeaderboardStandIn.h"

namespace sky::leaderboard {

LeaderboardClient::LeaderboardClient(Engine&) {}
LeaderboardClient::~LeaderboardClient() = default;

LeaderboardClient& LeaderboardClient::Of(Engine& engine) { return engine.System<LeaderboardClient>(); }

LeaderboardClient& LeaderboardClient::Current() { return Of(Engine::Current()); }

LeaderboardService& LeaderboardClient::service() {
  // The URL is used only at this moment; setting another one later does not replace the backend.
  if (!service_) service_ = MakeLeaderboardService({url_, Files::PersistentPath(kStandingsFile)});
  return *service_;
}

LeaderboardStandIn* LeaderboardClient::standIn() { return dynamic_cast<LeaderboardStandIn*>(&service()); }

void LeaderboardClient::OnStage(FrameStage stage) {
  // Tests service_ instead of calling service(), so a frame never creates the backend.
  if (stage == FrameStage::Input && service_) service_->DeliverReplies();
}

}  // namespace sky::leaderboard

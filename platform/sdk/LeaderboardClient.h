#pragma once
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/sdk/LeaderboardService.h"

namespace sky {
class Engine;
}

namespace sky::leaderboard {

class LeaderboardStandIn;

// The running game's one leaderboard client: the backend its settings name, made on first use, whose replies it hands
// to the game at the start of every frame (the Input stage). Holds the title id the game sets before logging in.
class LeaderboardClient final : public EngineSystem {
 public:
  static constexpr const char* kStandingsFile = "leaderboard-service.state";

  explicit LeaderboardClient(Engine& engine);
  ~LeaderboardClient() override;
  static LeaderboardClient& Of(Engine& engine);
  static LeaderboardClient& Current();  // of the current engine

  // Before first use: the online service's URL (empty: the stand-in in the data folder).
  void SetServiceUrl(std::string url) { url_ = std::move(url); }
  const std::string& serviceUrl() const { return url_; }

  LeaderboardService& service();
  // The stand-in when it is the backend in use, else null (tests steer it).
  LeaderboardStandIn* standIn();

  std::string TitleId;  // the SDK's title id: empty until the game sets it

  void OnStage(FrameStage stage) override;

 private:
  std::string url_;
  std::unique_ptr<LeaderboardService> service_;
};

}  // namespace sky::leaderboard

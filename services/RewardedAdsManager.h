#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

namespace ads {
class RewardedVideoAd;
struct Reward;
}  // namespace ads

// Drives the ads client's rewarded video: initialises the client, keeps one video requested, shows it on demand
// and turns the client's notifications into the game's four video events. The first manager serves the whole run;
// a later one destroys its own object at creation.
class RewardedAdsManager : public Component {
 public:
  static inline Ref<RewardedAdsManager> Instance;

  // Raised at the client's loaded, started, closed and rewarded notifications. They belong to the current engine,
  // not to a scene, so listeners outlive scenes.
  static Event<>& onRewardBasedVideoLoaded();
  static Event<>& onRewardBasedVideoStarted();
  static Event<>& onRewardBasedVideoClosed();
  static Event<>& onRewardBasedVideoRewarded();

  std::string reward_ID;  // the rewarded video's ad unit (scene value)

  void Awake() override;
  void Start() override;

  bool isRewardLoaded() const;
  static bool Stat_RewardIsLoaded();
  void ShowReward();
  void RequestRewardBasedVideo();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const ads::Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

 private:
  ads::RewardedVideoAd& client();
  void AttachHandlers();

  ads::RewardedVideoAd* rewardBasedVideo_ = nullptr;
  std::vector<Subscription> clientSubscriptions_;  // dropped with the manager
};

}  // namespace sky

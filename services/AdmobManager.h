#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

namespace ads {
class RewardBasedVideoAd;
struct Reward;
}  // namespace ads

// Drives the ads client's rewarded video: initialises the client, keeps one video requested, shows it on demand
// and turns the client's notifications into the game's four video events. The first manager serves the whole run;
// a later one destroys its own object at creation.
class AdmobManager : public Component {
 public:
  static inline Ref<AdmobManager> Instance;

  // Raised at the client's loaded, started, closed and rewarded notifications. They are never replaced, so
  // listeners outlive scenes.
  static inline Event<> onRewardBasedVideoLoaded;
  static inline Event<> onRewardBasedVideoStarted;
  static inline Event<> onRewardBasedVideoClosed;
  static inline Event<> onRewardBasedVideoRewarded;

  std::string reward_ID;  // the rewarded video's ad unit (scene value)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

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
  ads::RewardBasedVideoAd& client();
  void AttachHandlers();

  ads::RewardBasedVideoAd* rewardBasedVideo_ = nullptr;
  std::vector<std::function<void()>> detachHandlers_;
  bool serving_ = false;  // false for a later copy that is destroying itself
};

}  // namespace sky

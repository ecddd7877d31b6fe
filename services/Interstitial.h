#pragma once
#include <functional>

#include "platform/core/Event.h"
#include "services/RewardedAdsManager.h"

namespace sky {

// The callers' way to rewarded videos (it serves rewarded videos despite its name): show a video and, in the same
// chained call, register what the reward does:
//   Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([] { /* grant */ });
// Each registration runs once. A reward registration belongs to the latest ShowRewardedVideo(): it runs if that
// showing rewards and is dropped when that showing closes without a reward or could not be shown, so a grant is
// never paid by a later, different video.
class Interstitial {
 public:
  using Action = std::function<void()>;

  // The manager's own events: a listener added here is a listener of the manager's event.
  static Event<>& onRewardedVideoReady() { return RewardedAdsManager::onRewardBasedVideoLoaded(); }
  static Event<>& onRewardedVideoStart() { return RewardedAdsManager::onRewardBasedVideoStarted(); }
  static Event<>& onRewardedVideoRewarded() { return RewardedAdsManager::onRewardBasedVideoRewarded(); }
  static Event<>& onRewardedVideoClosed() { return RewardedAdsManager::onRewardBasedVideoClosed(); }

  bool isRewardedVideoReady = false;

  // The current engine's facade, made on first use; every access marks it ready when the live manager holds a
  // loaded video.
  static Interstitial& instance();
  static bool IsRewardedVideoReady() { return instance().isRewardedVideoReady; }
  static void SetRewardedVideoReady(bool ready) { instance().isRewardedVideoReady = ready; }

  static Interstitial& ShowRewardedVideo();
  static Interstitial& OnRewardedVideoRewarded(Action action);
  static Interstitial& OnRewardedVideoReady(Action action);   // marks the facade ready, then runs the action
  static Interstitial& OnRewardedVideoStart(Action action);   // marks it not ready, then runs the action
  static Interstitial& OnRewardedVideoClosed(Action action);
};

}  // namespace sky

#include "services/Interstitial.h"

#include <memory>

#include "platform/core/Engine.h"
#include "services/RewardedShowings.h"

namespace sky {
namespace {

// Adds a listener that leaves the event before it runs, so it runs once even if the action raises the event again.
// The listener holds its own subscription: it lives as long as the event keeps it.
void AddOnce(Event<>& event, std::function<void()> body) {
  auto subscription = std::make_shared<Subscription>();
  *subscription = event.Subscribe([subscription, body = std::move(body)] {
    subscription->Reset();
    body();
  });
}

// The two listeners of one reward registration: one pays at its showing's reward, one drops both at its close.
struct PendingGrant {
  RewardedShowings::Id showing = 0;
  Subscription onReward;
  Subscription onClose;
  void Drop() {
    onReward.Reset();
    onClose.Reset();
  }
};

}  // namespace

Interstitial& Interstitial::instance() {
  Interstitial& facade = Engine::Current().State<Interstitial>();
  if (RewardedAdsManager::Stat_RewardIsLoaded()) facade.isRewardedVideoReady = true;
  return facade;
}

Interstitial& Interstitial::ShowRewardedVideo() {
  const RewardedShowings::Id before = RewardedShowings::latest();
  if (RewardedAdsManager::Instance) RewardedAdsManager::Instance->ShowReward();
  if (RewardedShowings::latest() == before) RewardedShowings::RecordNotShown();
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoRewarded(Action action) {
  const RewardedShowings::Id showing = RewardedShowings::latest();
  if (!RewardedShowings::IsOpen(showing)) return instance();  // nothing on screen could ever earn it
  auto grant = std::make_shared<PendingGrant>();
  grant->showing = showing;
  grant->onReward = onRewardedVideoRewarded().Subscribe([grant, action = std::move(action)] {
    grant->Drop();
    if (RewardedShowings::IsOpen(grant->showing)) action();  // else its showing is over: a later video's reward
  });
  // Only the open showing can close, and it is this grant's or a later one: either way the grant is done.
  grant->onClose = onRewardedVideoClosed().Subscribe([grant] { grant->Drop(); });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoReady(Action action) {
  AddOnce(onRewardedVideoReady(), [action = std::move(action)] {
    SetRewardedVideoReady(true);
    action();
  });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoStart(Action action) {
  AddOnce(onRewardedVideoStart(), [action = std::move(action)] {
    SetRewardedVideoReady(false);
    action();
  });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoClosed(Action action) {
  AddOnce(onRewardedVideoClosed(), std::move(action));
  return instance();
}

}  // namespace sky

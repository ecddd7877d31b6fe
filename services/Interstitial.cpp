#include "services/Interstitial.h"

#include <memory>

#include "services/RewardedShowings.h"

namespace sky {
namespace {

std::unique_ptr<Interstitial>& Facade() {
  static std::unique_ptr<Interstitial> facade;
  return facade;
}

// Adds a listener that leaves the event before it runs, so it runs once even if the action raises the event again.
void AddOnce(Event<>& event, std::function<void()> body) {
  auto id = std::make_shared<Event<>::Id>();
  *id = event.AddListener([&event, id, body = std::move(body)] {
    event.RemoveListener(*id);
    body();
  });
}

// The two listeners of one reward registration: one pays at its showing's reward, one drops both at its close.
struct PendingGrant {
  RewardedShowings::Id showing = 0;
  Event<>::Id onReward = 0;
  Event<>::Id onClose = 0;
  void Drop() const {
    Interstitial::onRewardedVideoRewarded.RemoveListener(onReward);
    Interstitial::onRewardedVideoClosed.RemoveListener(onClose);
  }
};

}  // namespace

Interstitial& Interstitial::instance() {
  if (!Facade()) Facade() = std::make_unique<Interstitial>();
  if (AdmobManager::Stat_RewardIsLoaded()) Facade()->isRewardedVideoReady = true;
  return *Facade();
}

Interstitial& Interstitial::ShowRewardedVideo() {
  const RewardedShowings::Id before = RewardedShowings::latest();
  if (AdmobManager::Instance) AdmobManager::Instance->ShowReward();
  if (RewardedShowings::latest() == before) RewardedShowings::RecordNotShown();
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoRewarded(Action action) {
  const RewardedShowings::Id showing = RewardedShowings::latest();
  if (!RewardedShowings::IsOpen(showing)) return instance();  // nothing on screen could ever earn it
  auto grant = std::make_shared<PendingGrant>();
  grant->showing = showing;
  grant->onReward = onRewardedVideoRewarded.AddListener([grant, action = std::move(action)] {
    grant->Drop();
    if (RewardedShowings::IsOpen(grant->showing)) action();  // else its showing is over: a later video's reward
  });
  // Only the open showing can close, and it is this grant's or a later one: either way the grant is done.
  grant->onClose = onRewardedVideoClosed.AddListener([grant] { grant->Drop(); });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoReady(Action action) {
  AddOnce(onRewardedVideoReady, [action = std::move(action)] {
    SetRewardedVideoReady(true);
    action();
  });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoStart(Action action) {
  AddOnce(onRewardedVideoStart, [action = std::move(action)] {
    SetRewardedVideoReady(false);
    action();
  });
  return instance();
}

Interstitial& Interstitial::OnRewardedVideoClosed(Action action) {
  AddOnce(onRewardedVideoClosed, std::move(action));
  return instance();
}

void Interstitial::ResetForTests() {
  Facade().reset();
  for (Event<>* event : {&onRewardedVideoReady, &onRewardedVideoStart, &onRewardedVideoRewarded, &onRewardedVideoClosed})
    event->RemoveAllListeners();
  RewardedShowings::ResetForTests();
}

}  // namespace sky

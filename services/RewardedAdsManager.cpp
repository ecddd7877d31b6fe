/*
 * Carries rewarded videos between the ads SDK and the game. Start initialises the SDK, attaches
 * the handlers and asks for the first video; ShowReward plays a loaded one, and its close asks for
 * the next. Of the client's events, loaded, started, rewarded and closed are raised again as the
 * static events that game code listens to, while the others are only logged. RewardedShowings is
 * told when a showing begins and when it ends.
 */
#include "services/RewardedAdsManager.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/FloatText.h"
#include "platform/sdk/AdsService.h"
#include "services/AdsSettings.h"
#include "services/RewardedShowings.h"

namespace sky {
namespace {

struct VideoEvents {
  Event<> loaded, started, closed, rewarded;
};

// The events are held by the current engine, not by the component, so callers can subscribe
// without a manager instance.
VideoEvents& Events() { return Engine::Current().State<VideoEvents>(); }

}  // namespace

Event<>& RewardedAdsManager::onRewardBasedVideoLoaded() { return Events().loaded; }
Event<>& RewardedAdsManager::onRewardBasedVideoStarted() { return Events().started; }
Event<>& RewardedAdsManager::onRewardBasedVideoClosed() { return Events().closed; }
Event<>& RewardedAdsManager::onRewardBasedVideoRewarded() { return Events().rewarded; }

void RewardedAdsManager::Awake() {
  // The first live manager keeps the role: a later one destroys its own game object and returns
  // before touching Instance.
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  Device::KeepAwake(true);
}

void RewardedAdsManager::Start() {
  ads::AdsService::Initialize(AdsSettings::Get().applicationId);
  rewardBasedVideo_ = &ads::AdsService::RewardBasedVideo();
  AttachHandlers();
  RequestRewardBasedVideo();
}

void RewardedAdsManager::AttachHandlers() {
  ads::RewardedVideoAd& video = client();
  // The handlers capture this component, so their subscriptions are held in one of its members.
  // Clearing the list first keeps a repeated call from piling up a second set.
  clientSubscriptions_.clear();
  clientSubscriptions_.push_back(video.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }));
  clientSubscriptions_.push_back(video.OnAdFailedToLoad.Subscribe(
      [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }));
  clientSubscriptions_.push_back(video.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }));
  clientSubscriptions_.push_back(video.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }));
  clientSubscriptions_.push_back(
      video.OnAdRewarded.Subscribe([this](const ads::Reward& reward) { HandleRewardBasedVideoRewarded(reward); }));
  clientSubscriptions_.push_back(video.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }));
  clientSubscriptions_.push_back(
      video.OnAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
}

ads::RewardedVideoAd& RewardedAdsManager::client() {
  // Fetched on first use, so a request or an attach does not depend on Start having set the
  // pointer.
  if (!rewardBasedVideo_) rewardBasedVideo_ = &ads::AdsService::RewardBasedVideo();
  return *rewardBasedVideo_;
}

// Before the client has been fetched the pointer is null and the answer is simply false; this
// const check does not fetch it.
bool RewardedAdsManager::isRewardLoaded() const { return rewardBasedVideo_ && rewardBasedVideo_->IsLoaded(); }

bool RewardedAdsManager::Stat_RewardIsLoaded() { return Instance && Instance->isRewardLoaded(); }

void RewardedAdsManager::ShowReward() {
  // With no loaded video the call ends here: no showing is begun and none of the events is raised.
  if (!isRewardLoaded()) return;
  // Begun before Show, so an event raised from within Show already finds the showing open.
  RewardedShowings::BeginShown();
  client().Show();
}

void RewardedAdsManager::RequestRewardBasedVideo() {
  ads::AdRequest request;
  request.testDevices = AdsSettings::Get().testDevices;
  client().LoadAd(request, reward_ID);
}

void RewardedAdsManager::HandleRewardBasedVideoLoaded() {
  onRewardBasedVideoLoaded().Invoke();
  Debug::Log("HandleRewardBasedVideoLoaded event received");
}

void RewardedAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void RewardedAdsManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void RewardedAdsManager::HandleRewardBasedVideoStarted() {
  onRewardBasedVideoStarted().Invoke();
  Debug::Log("HandleRewardBasedVideoStarted event received");
}

void RewardedAdsManager::HandleRewardBasedVideoRewarded(const ads::Reward& reward) {
  onRewardBasedVideoRewarded().Invoke();
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + ShortestDoubleText(reward.amount) + " " + reward.type);
}

// The next video is asked for first, so it is on its way while the game reacts to the close.
void RewardedAdsManager::HandleRewardBasedVideoClosed() {
  RequestRewardBasedVideo();
  onRewardBasedVideoClosed().Invoke();
  // Ends the showing only after the closed listeners have run, so they still act while it counts
  // as open.
  RewardedShowings::EndOpen();
  Debug::Log("HandleRewardBasedVideoClosed event received");
}

void RewardedAdsManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace sky

/*
 * Runs the cycle of rewarded videos: set up the ads SDK, request a video, show it on demand and
 * request the next one when it closes. SDK callbacks arrive in the Handle methods, which log them
 * and pass loaded, started, rewarded and closed on to the game's own events. Start attaches the
 * handlers before the first request, so its outcome cannot be missed. ShowReward and the close
 * handler mark the two ends of a showing in RewardedShowings.
 */
#include "services/AdmobManager.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/FloatText.h"
#include "platform/sdk/MobileAds.h"
#include "services/AdsSettings.h"
#include "services/RewardedShowings.h"

namespace sky {
namespace {

struct VideoEvents {
  Event<> loaded, started, closed, rewarded;
};

// The events belong to the current engine's state and not to the component, so game code can
// subscribe without having a manager instance.
VideoEvents& Events() { return Engine::Current().State<VideoEvents>(); }

}  // namespace

Event<>& AdmobManager::onRewardBasedVideoLoaded() { return Events().loaded; }
Event<>& AdmobManager::onRewardBasedVideoStarted() { return Events().started; }
Event<>& AdmobManager::onRewardBasedVideoClosed() { return Events().closed; }
Event<>& AdmobManager::onRewardBasedVideoRewarded() { return Events().rewarded; }

void AdmobManager::Awake() {
  // A second manager destroys its own game object and leaves the first one in place as Instance.
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  Device::KeepAwake(true);
}

void AdmobManager::Start() {
  ads::MobileAds::Initialize(AdsSettings::Get().applicationId);
  rewardBasedVideo_ = &ads::MobileAds::RewardBasedVideo();
  AttachHandlers();
  RequestRewardBasedVideo();
}

void AdmobManager::AttachHandlers() {
  ads::RewardBasedVideoAd& video = client();
  // Clearing first keeps the list at one subscription for each SDK event, however often this runs.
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

ads::RewardBasedVideoAd& AdmobManager::client() {
  // Fetched on first use, so the methods that go through here do not depend on Start having run.
  if (!rewardBasedVideo_) rewardBasedVideo_ = &ads::MobileAds::RewardBasedVideo();
  return *rewardBasedVideo_;
}

// Does not fetch the video itself, so the answer is false until client() or Start has set the
// pointer.
bool AdmobManager::isRewardLoaded() const { return rewardBasedVideo_ && rewardBasedVideo_->IsLoaded(); }

bool AdmobManager::Stat_RewardIsLoaded() { return Instance && Instance->isRewardLoaded(); }

void AdmobManager::ShowReward() {
  // Without a loaded video the call does nothing and no showing is begun.
  if (!isRewardLoaded()) return;
  // Recorded before Show, so a callback raised while the video opens already finds the showing
  // begun.
  RewardedShowings::BeginShown();
  client().Show();
}

void AdmobManager::RequestRewardBasedVideo() {
  ads::AdRequest request;
  request.testDevices = AdsSettings::Get().testDevices;
  // The result arrives later through the loaded or failed handler, not as a return value.
  client().LoadAd(request, reward_ID);
}

void AdmobManager::HandleRewardBasedVideoLoaded() {
  onRewardBasedVideoLoaded().Invoke();
  Debug::Log("HandleRewardBasedVideoLoaded event received");
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void AdmobManager::HandleRewardBasedVideoStarted() {
  onRewardBasedVideoStarted().Invoke();
  Debug::Log("HandleRewardBasedVideoStarted event received");
}

void AdmobManager::HandleRewardBasedVideoRewarded(const ads::Reward& reward) {
  // Listeners get no amount or type; those two go only into the log.
  onRewardBasedVideoRewarded().Invoke();
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + ShortestDoubleText(reward.amount) + " " + reward.type);
}

// The next video is asked for first, so it is on its way while the game reacts to the close.
void AdmobManager::HandleRewardBasedVideoClosed() {
  RequestRewardBasedVideo();
  onRewardBasedVideoClosed().Invoke();
  // Comes after the listeners, so they still run while the showing counts as open.
  RewardedShowings::EndOpen();
  Debug::Log("HandleRewardBasedVideoClosed event received");
}

void AdmobManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace sky

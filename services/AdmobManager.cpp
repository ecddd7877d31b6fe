#include "services/AdmobManager.h"

#include <charconv>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/MobileAds.h"
#include "services/AdsSettings.h"
#include "services/RewardedShowings.h"

namespace sky {
namespace {

// A double as the shortest text that reads back the same: 1 → "1", 2.5 → "2.5".
std::string DecimalText(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

template <class... Args, class Fn>
std::function<void()> Listen(Event<Args...>& event, Fn handler) {
  auto id = event.AddListener(std::move(handler));
  return [&event, id] { event.RemoveListener(id); };
}

}  // namespace

void AdmobManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  serving_ = true;
  Device::KeepAwake(true);
}

void AdmobManager::Start() {
  if (!serving_) return;
  ads::MobileAds::Initialize(AdsSettings::Get().applicationId);
  rewardBasedVideo_ = &ads::MobileAds::RewardBasedVideo();
  AttachHandlers();
  RequestRewardBasedVideo();
}

void AdmobManager::OnDestroy() {
  for (auto& detach : detachHandlers_) detach();
  detachHandlers_.clear();
}

void AdmobManager::AttachHandlers() {
  ads::RewardBasedVideoAd& video = client();
  detachHandlers_ = {
      Listen(video.OnAdLoaded, [this] { HandleRewardBasedVideoLoaded(); }),
      Listen(video.OnAdFailedToLoad, [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }),
      Listen(video.OnAdOpening, [this] { HandleRewardBasedVideoOpened(); }),
      Listen(video.OnAdStarted, [this] { HandleRewardBasedVideoStarted(); }),
      Listen(video.OnAdRewarded, [this](const ads::Reward& reward) { HandleRewardBasedVideoRewarded(reward); }),
      Listen(video.OnAdClosed, [this] { HandleRewardBasedVideoClosed(); }),
      Listen(video.OnAdLeavingApplication, [this] { HandleRewardBasedVideoLeftApplication(); }),
  };
}

ads::RewardBasedVideoAd& AdmobManager::client() {
  if (!rewardBasedVideo_) rewardBasedVideo_ = &ads::MobileAds::RewardBasedVideo();
  return *rewardBasedVideo_;
}

bool AdmobManager::isRewardLoaded() const { return rewardBasedVideo_ && rewardBasedVideo_->IsLoaded(); }

bool AdmobManager::Stat_RewardIsLoaded() { return Instance && Instance->isRewardLoaded(); }

void AdmobManager::ShowReward() {
  if (!isRewardLoaded()) return;
  RewardedShowings::BeginShown();
  client().Show();
}

void AdmobManager::RequestRewardBasedVideo() {
  ads::AdRequest request;
  request.testDevices = AdsSettings::Get().testDevices;
  client().LoadAd(request, reward_ID);
}

void AdmobManager::HandleRewardBasedVideoLoaded() {
  onRewardBasedVideoLoaded.Invoke();
  Debug::Log("HandleRewardBasedVideoLoaded event received");
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void AdmobManager::HandleRewardBasedVideoStarted() {
  onRewardBasedVideoStarted.Invoke();
  Debug::Log("HandleRewardBasedVideoStarted event received");
}

void AdmobManager::HandleRewardBasedVideoRewarded(const ads::Reward& reward) {
  onRewardBasedVideoRewarded.Invoke();
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + DecimalText(reward.amount) + " " + reward.type);
}

// The next video is asked for first, so it is on its way while the game reacts to the close.
void AdmobManager::HandleRewardBasedVideoClosed() {
  RequestRewardBasedVideo();
  onRewardBasedVideoClosed.Invoke();
  RewardedShowings::EndOpen();
  Debug::Log("HandleRewardBasedVideoClosed event received");
}

void AdmobManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace sky

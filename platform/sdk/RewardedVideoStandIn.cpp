/*
 * Moves one video through the states Empty, Loading, Answering, Loaded, Showing and back to Empty.
 * LoadAd and Show each set a state and a real-time deadline, and OnStage compares the deadlines
 * with the clock once per frame. Events travel separately through pending_, so listeners hear of a
 * change on a later frame unless DeliverPendingNow is called.
 */
#include "platform/sdk/RewardedVideoStandIn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace sky::ads {

RewardedVideoStandIn::RewardedVideoStandIn(Engine&) {}

RewardedVideoStandIn& RewardedVideoStandIn::Of(Engine& engine) { return engine.System<RewardedVideoStandIn>(); }

RewardedVideoStandIn& RewardedVideoStandIn::Current() { return Of(Engine::Current()); }

void RewardedVideoStandIn::Initialize(std::string applicationId) { applicationId_ = std::move(applicationId); }

void RewardedVideoStandIn::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  if (state_ != State::Empty) return;  // one video at a time: loading, loaded or on screen
  ++loadsAsked_;
  request_ = request;
  adUnitId_ = adUnitId;
  state_ = State::Loading;
  loadAnswersAt_ = Time::realtimeSinceStartup + kLoadSeconds;
  // The outcome is fixed when the load is asked for. A missing application id fails it whatever
  // the switch says, and its message takes precedence.
  loadWillFail_ = loadsFail_ || applicationId_.empty();
  failMessage_ = applicationId_.empty() ? kNotInitializedMessage : kFailMessage;
}

void RewardedVideoStandIn::Show() {
  if (state_ != State::Loaded) return;
  state_ = State::Showing;
  videoEndsAt_ = Time::realtimeSinceStartup + kVideoSeconds;
  // The state check keeps a late call from the panel from ending the showing twice and queueing a
  // second OnAdClosed.
  panel_ = AdVideoPanel::Open([this] {
    if (isShowing()) EndShowing(false);
  });
  panel_.ShowSecondsLeft(static_cast<int>(kVideoSeconds));
  Queue([this] { OnAdOpening.Invoke(); });
  Queue([this] { OnAdStarted.Invoke(); });
}

void RewardedVideoStandIn::OnStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  // Delivery comes first, so an answer or closing queued by the two steps below waits for the next
  // frame.
  DeliverDue();
  FinishLoadWhenDue();
  PlayCountdown();
}

void RewardedVideoStandIn::Queue(std::function<void()> deliver) { pending_.push_back({Time::frameCount, std::move(deliver)}); }

// Delivers what was queued before this frame began; what the listeners queue waits for a later frame.
void RewardedVideoStandIn::DeliverDue() {
  while (!pending_.empty() && pending_.front().frame < Time::frameCount) {
    auto deliver = std::move(pending_.front().deliver);
    pending_.pop_front();
    deliver();
  }
}

void RewardedVideoStandIn::DeliverPendingNow() {
  // The count is taken up front, so notifications queued by listeners stay behind. The empty check
  // covers a listener that calls this method itself and drains the queue.
  for (std::size_t count = pending_.size(); count > 0 && !pending_.empty(); --count) {
    auto deliver = std::move(pending_.front().deliver);
    pending_.pop_front();
    deliver();
  }
}

void RewardedVideoStandIn::FinishLoadWhenDue() {
  if (state_ != State::Loading || Time::realtimeSinceStartup < loadAnswersAt_) return;
  // Leaving Loading keeps the next frame from queueing the answer again, while LoadAd still
  // refuses a new request.
  state_ = State::Answering;
  if (loadWillFail_) {
    Queue([this, message = failMessage_] {
      // Set before the event, so that a listener can ask for the next load right away.
      state_ = State::Empty;
      OnAdFailedToLoad.Invoke(message);
    });
  } else {
    Queue([this] {
      state_ = State::Loaded;
      OnAdLoaded.Invoke();
    });
  }
}

void RewardedVideoStandIn::PlayCountdown() {
  if (state_ != State::Showing) return;
  if (!panel_.root) {  // the panel went without its button: the user left the video
    EndShowing(false);
    return;
  }
  const double left = videoEndsAt_ - Time::realtimeSinceStartup;
  if (left <= 0) {
    EndShowing(true);
    return;
  }
  // Rounded up: 4.2 seconds left show as 5 and 0.3 as 1, so 0 is not shown while the video runs.
  panel_.ShowSecondsLeft(static_cast<int>(std::ceil(left)));
}

void RewardedVideoStandIn::FinishCountdownNow() {
  // Taking the minimum never moves an end that has already passed to a later time.
  if (isShowing()) videoEndsAt_ = std::min(videoEndsAt_, Time::realtimeSinceStartup);
}

void RewardedVideoStandIn::EndShowing(bool watched) {
  state_ = State::Empty;
  panel_.Close();
  // The reward is copied because the state is already Empty: a new LoadAd may replace request_
  // before delivery. It is queued ahead of OnAdClosed, so listeners get it first.
  if (watched) Queue([this, reward = Reward{request_.rewardAmount, request_.rewardType}] { OnAdRewarded.Invoke(reward); });
  Queue([this] { OnAdClosed.Invoke(); });
}

}  // namespace sky::ads

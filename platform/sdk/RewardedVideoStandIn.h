#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/sdk/AdVideoPanel.h"
#include "platform/sdk/RewardedVideoAd.h"

namespace sky {
class Engine;
}

namespace sky::ads {

// The rewarded-video client of a build without an ads network. A load answers after kLoadSeconds of real time:
// loaded, or failed to load while it is told that loads fail (it never retries by itself). Show() on a loaded video
// opens the video panel, which counts kVideoSeconds down in real time (the game's time scale may be 0); watched to the
// end the video rewards and closes, closed early with the button it only closes. A show uses the video up.
// Notifications are queued and delivered at the start of a later frame (the Input stage), never within the call
// that caused them. One client per engine, made on first use; tests steer it through the last group of calls.
class RewardedVideoStandIn final : public EngineSystem, public RewardedVideoAd {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kVideoSeconds = 5.0;
  static constexpr const char* kFailMessage = "No fill: the stand-in ads client is set to fail loads";
  static constexpr const char* kNotInitializedMessage = "The ads client was not initialised with an application id";

  explicit RewardedVideoStandIn(Engine& engine);
  static RewardedVideoStandIn& Of(Engine& engine);
  static RewardedVideoStandIn& Current();  // of the current engine

  void Initialize(std::string applicationId);
  const std::string& applicationId() const { return applicationId_; }

  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;
  void OnStage(FrameStage stage) override;

  // Steering and inspection.
  void SetLoadsFail(bool fail) { loadsFail_ = fail; }  // for the loads asked for from now on
  bool loadsFail() const { return loadsFail_; }
  void FinishCountdownNow();   // the shown video plays to its end at the next frame
  void DeliverPendingNow();    // every queued notification, now
  bool isLoading() const { return state_ == State::Loading || state_ == State::Answering; }
  bool isShowing() const { return state_ == State::Showing; }
  std::size_t pendingNotifications() const { return pending_.size(); }
  int loadsAsked() const { return loadsAsked_; }
  const AdRequest& lastRequest() const { return request_; }
  const std::string& lastAdUnitId() const { return adUnitId_; }

 private:
  // Answering: the load's answer is queued; the video counts as loaded from its delivery on.
  enum class State { Empty, Loading, Answering, Loaded, Showing };
  struct Notification {
    std::uint64_t frame;  // queued during or after this frame
    std::function<void()> deliver;
  };

  void Queue(std::function<void()> deliver);
  void DeliverDue();
  void FinishLoadWhenDue();
  void PlayCountdown();
  void EndShowing(bool watched);

  std::deque<Notification> pending_;
  State state_ = State::Empty;
  std::string applicationId_;
  AdRequest request_;
  std::string adUnitId_;
  bool loadsFail_ = false;
  bool loadWillFail_ = false;
  std::string failMessage_;
  double loadAnswersAt_ = 0;
  double videoEndsAt_ = 0;
  int loadsAsked_ = 0;
  AdVideoPanel panel_;
};

}  // namespace sky::ads

#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/AdRequest.h"

namespace sky::ads {

// What the user earned by watching a rewarded video.
struct Reward {
  double amount = 0;
  std::string type;
};

// The ads client's rewarded-video interface: one shared client loads one video at a time and shows it.
// Notifications reach the game on the main thread, on a later frame than the call that caused them.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // shows the loaded video; nothing when none is loaded

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;  // the reason, in words
  Event<> OnAdOpening;
  Event<> OnAdStarted;
  Event<Reward> OnAdRewarded;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
};

}  // namespace sky::ads

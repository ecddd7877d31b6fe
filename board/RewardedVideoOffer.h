#pragma once
#include <functional>
#include <utility>

namespace sky {

// A rewarded video as the board offers one (the power-ups' controls, the game-over panel): whether one is ready, and
// showing one whose reward runs an action. The scene connects it to the game's video service; left unconnected, no
// video is ever ready and none is shown.
struct RewardedVideoOffer {
  std::function<bool()> ready;
  std::function<void(std::function<void()> onRewarded)> show;

  bool isReady() const { return ready && ready(); }
  void Show(std::function<void()> onRewarded) const {
    if (show) show(std::move(onRewarded));
  }
};

}  // namespace sky

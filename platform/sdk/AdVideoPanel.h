#pragma once
#include <functional>

#include "platform/core/Object.h"

namespace sky {
class GameObject;
class Text;
}  // namespace sky

namespace sky::ads {

// The full-screen panel that stands in for a playing video: its own canvas on top of everything, kept across
// scene loads, with a dark backdrop ("AdVideoPanel"), a title, a countdown ("AdCountdownText") and a close
// button ("AdCloseButton").
struct AdVideoPanel {
  static constexpr int kSortingOrder = 30000;

  Ref<GameObject> root;
  Ref<Text> countdown;

  static AdVideoPanel Open(std::function<void()> onClose);
  void ShowSecondsLeft(int seconds) const;
  void Close() const;
};

}  // namespace sky::ads

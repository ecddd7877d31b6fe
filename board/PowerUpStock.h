#pragma once
#include <functional>

#include "board/RewardedVideoOffer.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Text;

// The owned uses of one power-up, kept under its stored key. Every change reads the stored value and writes the new
// one back at once, so uses bought or won elsewhere in the meantime (the shop, a daily prize) are never written over
// by an older copy, and a use is stored before anything it pays for happens.
namespace PowerUpStock {

int Count(const char* key);
// Adds delta to the stored count and returns the new count.
int Add(const char* key, int delta);
// Takes one use when there is one: true once the smaller count is stored.
bool Spend(const char* key);

// Shows the offered video whose reward stores one more use under key, then calls refresh. The use is stored even when
// the scene that asked for it has gone; refresh only runs while what it refreshes is still there.
void AskForVideo(const RewardedVideoOffer& video, const char* key, std::function<void()> refresh);

}  // namespace PowerUpStock

// The two controls of one power-up (the game screen's and the pre-game-over panel's): the count, or the video sign
// instead when no use is left and a video is ready.
struct PowerUpWidgets {
  Ref<Text> text;
  Ref<Text> preText;
  Ref<GameObject> icon;
  Ref<GameObject> preIcon;

  void ShowCount(int count) const;
  void ShowState(int count, bool videoLoaded) const;
};

}  // namespace sky

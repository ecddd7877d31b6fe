/*
 * Counts, adds and spends uses directly in the game store, keeping no copy of its own, and draws a
 * count handed to it on both controls of a power-up.
 */
#include "board/PowerUpStock.h"

#include <string>
#include <utility>

#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace sky {

int PowerUpStock::Count(const char* key) { return GameStore::GetInt(key); }

int PowerUpStock::Add(const char* key, int delta) {
  const int count = Count(key) + delta;
  GameStore::SetInt(key, count);
  return count;
}

bool PowerUpStock::Spend(const char* key) {
  if (Count(key) <= 0) return false;
  Add(key, -1);
  return true;
}

void PowerUpStock::AskForVideo(const RewardedVideoOffer& video, const char* key, std::function<void()> refresh) {
  // Only the pointer is captured, so the key's text must outlive the video.
  video.Show([key, refresh = std::move(refresh)] {
    Add(key, 1);
    if (refresh) refresh();
  });
}

void PowerUpWidgets::ShowCount(int count) const {
  for (const Ref<Text>& shown : {text, preText})
    if (shown) shown->text = std::to_string(count);
}

void PowerUpWidgets::ShowState(int count, bool videoLoaded) const {
  // With 0 uses and a video ready the icons replace the texts; with 0 and no video the texts stay
  // and show 0.
  const bool offerVideo = count <= 0 && videoLoaded;
  for (const Ref<GameObject>& sign : {icon, preIcon})
    if (sign) sign->SetActive(offerVideo);
  for (const Ref<Text>& shown : {text, preText})
    if (shown) shown->gameObject().SetActive(!offerVideo);
}

}  // namespace sky

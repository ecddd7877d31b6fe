/*
 * Lets the player step through owned tracks. Start filters the sound controller's tracks by the
 * stored ownership flags and finds the selected one; both arrows then go through Select, which
 * stores, shows and plays the choice.
 */
#include "economy/PlayerController.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/EventManager.h"
#include "presentation/SoundController.h"

namespace sky {

void PlayerController::Start() {
  const SoundController* sound = SoundController::Instance.get();
  if (!sound) return;
  for (const SetMusic& track : sound->SetMusics)
    if (GameStore::GetBool(Keys::BuyMusic(track.IdMusic))) musicId.push_back({track.IdMusic, track.colorMusic});
  const int selected = GameStore::GetInt(Keys::SelectedMusic);
  // If the selected track is not in the list, the index stays as it was and the widget is left
  // untouched.
  for (std::size_t i = 0; i < musicId.size(); ++i) {
    if (musicId[i].IdMusic != selected) continue;
    indexMusicActive = static_cast<std::int32_t>(i);
    ShowTrack(musicId[i]);
  }
}

void PlayerController::NextMusic() {
  if (musicId.empty()) return;
  const int next = indexMusicActive + 1;
  // Wraps past the end: with three tracks, index 2 steps to 3, which becomes 0. An index out of
  // range below also lands on 0.
  Select(next >= static_cast<int>(musicId.size()) || next < 0 ? 0 : next);
}

void PlayerController::PreviousMusic() {
  if (musicId.empty()) return;
  const int previous = indexMusicActive - 1;
  Select(previous < 0 || previous >= static_cast<int>(musicId.size()) ? static_cast<int>(musicId.size()) - 1 : previous);
}

void PlayerController::Select(int index) {
  indexMusicActive = index;
  // The index must lie inside musicId; both callers check for an empty list and wrap first.
  const AudioSetting& track = musicId[static_cast<std::size_t>(index)];
  GameStore::SetInt(Keys::SelectedMusic, track.IdMusic);
  ShowTrack(track);
  if (SoundController* sound = SoundController::Instance.get()) {
    sound->PlayMusic(track.IdMusic);
    sound->PlayTap();
  }
  // The shop's items show which track plays, so they follow the player's choice too.
  EventManager::SendEvent(EventNames::CheckMusic);
}

void PlayerController::ShowTrack(const AudioSetting& track) {
  if (Vip) Vip->SetActive(IsPremium(track.IdMusic));
  if (Disk) Disk->color = track.colorMusic.ToColor();
}

}  // namespace sky

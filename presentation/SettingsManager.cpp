/*
 * Keeps each mute flag the same in the member, the audio output and the store. Awake carries the
 * stored value to the other two, while a toggle flips the member first and then passes it to the
 * audio and the store.
 */
#include "presentation/SettingsManager.h"

#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundManager.h"

namespace sky {
namespace {

// Writes only when the key is absent, so a choice the player has already stored is kept.
bool StoredOrOff(const char* key) {
  if (Data_LoaderController::HasKey(key)) return Data_LoaderController::GetBool(key);
  Data_LoaderController::SetBool(key, false);
  return false;
}

// Through the scene's sound manager; the switches belong to the audio device, which a scene without one is told
// directly.
void ApplySound(bool muted) {
  if (SoundManager::Instance) SoundManager::Instance->MuteEffects(muted);
  else AudioDevice::Current().MuteEffects(muted);
}
void ApplyMusic(bool muted) {
  if (SoundManager::Instance) SoundManager::Instance->MuteMusic(muted);
  else AudioDevice::Current().MuteMusic(muted);
}

}  // namespace

void SettingsManager::Awake() {
  Instance = this;
  muteSound = StoredOrOff(Keys::SoundMute);
  ApplySound(muteSound);
  muteMusic = StoredOrOff(Keys::MusicMute);
  ApplyMusic(muteMusic);
}

// Each call flips the flag, so two calls in a row restore the earlier state.
void SettingsManager::MuteSound() {
  muteSound = !muteSound;
  ApplySound(muteSound);
  Data_LoaderController::SetBool(Keys::SoundMute, muteSound);
}

void SettingsManager::MuteMusic() {
  muteMusic = !muteMusic;
  ApplyMusic(muteMusic);
  Data_LoaderController::SetBool(Keys::MusicMute, muteMusic);
}

}  // namespace sky

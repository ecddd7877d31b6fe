/*
 * Keeps each mute flag the same in three places: the public field, the audio output and the store.
 * Awake loads a flag and applies it; a toggle flips the field, applies it and writes it back, so
 * the next Awake starts from the same state.
 */
#include "presentation/SettingsManager.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundManager.h"

namespace sky {
namespace {

// A missing key is written as false at once, so later readers of the store find it present.
bool StoredOrOff(const char* key) {
  if (GameStore::HasKey(key)) return GameStore::GetBool(key);
  GameStore::SetBool(key, false);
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

void SettingsManager::MuteSound() {
  muteSound = !muteSound;
  ApplySound(muteSound);
  GameStore::SetBool(Keys::SoundMute, muteSound);
}

void SettingsManager::MuteMusic() {
  muteMusic = !muteMusic;
  ApplyMusic(muteMusic);
  GameStore::SetBool(Keys::MusicMute, muteMusic);
}

}  // namespace sky

/*
 * Forwards calls to whichever AudioDevice is current at that moment and keeps no playback state of
 * its own, so two managers report the same music, volume and mute switches. PlayMusic alone
 * decides something first, from the clip and the running track.
 */
#include "platform/audio/SoundManager.h"

#include "platform/audio/AudioDevice.h"

namespace sky {

Ref<SoundManager> SoundManager::Instance;

namespace {
AudioDevice& Device() { return AudioDevice::Current(); }
}  // namespace

void SoundManager::Awake() { Instance = this; }

void SoundManager::PlayEffect(const AudioClip& clip, float delay, float volume, float pitch) {
  Device().PlayEffect(clip, {delay, volume, pitch});
}

void SoundManager::Preload(const AudioClip& clip) { Device().Preload(clip); }

void SoundManager::PlayMusic(const AudioClip& clip, bool loop) {
  if (!clip) return;
  AudioDevice& device = Device();
  // Tracks are compared by name. A repeated request returns before it reaches the device, so a
  // different `loop` value given with it has no effect.
  if (device.isMusicPlaying() && device.musicName() == clip.name()) return;
  device.PlayMusic(clip, loop);
}

void SoundManager::SetMusicVolume(float volume) { Device().SetMusicVolume(volume); }
void SoundManager::StopMusic() { Device().StopMusic(); }
void SoundManager::MuteEffects(bool muted) { Device().MuteEffects(muted); }
void SoundManager::MuteMusic(bool muted) { Device().MuteMusic(muted); }

bool SoundManager::effectsMuted() const { return Device().effectsMuted(); }
bool SoundManager::musicMuted() const { return Device().musicMuted(); }
bool SoundManager::isMusicPlaying() const { return Device().isMusicPlaying(); }
std::string SoundManager::musicName() const { return Device().musicName(); }
float SoundManager::musicVolume() const { return Device().musicVolume(); }

}  // namespace sky

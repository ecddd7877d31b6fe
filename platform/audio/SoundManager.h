#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The scene's sound-manager component: plays effects and the one music track through the current AudioDevice, and
// switches effects and music off separately. The mute switches belong to the device, so they hold across scenes and
// across sound managers; so does the music, which plays on through scene loads.
class SoundManager : public Component {
 public:
  static Ref<SoundManager> Instance;  // the last one created

  void Awake() override;

  // Once, not looping. An effect asked for while effects are muted is not played (the headless recorder keeps it,
  // marked muted, and leaves it out of the dump's sounds).
  void PlayEffect(const AudioClip& clip, float delay = 0, float volume = 1, float pitch = 1);
  // Gets a clip ready ahead of its first play (see AudioDevice::Preload).
  void Preload(const AudioClip& clip);
  // Plays `clip` on the music channel. The track already playing is kept going, not restarted.
  void PlayMusic(const AudioClip& clip, bool loop = true);
  void SetMusicVolume(float volume);
  void StopMusic();
  void MuteEffects(bool muted);
  void MuteMusic(bool muted);

  bool effectsMuted() const;
  bool musicMuted() const;
  bool isMusicPlaying() const;
  std::string musicName() const;
  float musicVolume() const;
};

}  // namespace sky

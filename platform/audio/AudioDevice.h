#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sky {

// How one effect is played: after `delaySeconds` of real time (not scaled by Time::timeScale), at `volume` (0 .. 1)
// and `pitch` (playback speed, 1 = as made).
struct EffectRequest {
  float delaySeconds = 0;
  float volume = 1;
  float pitch = 1;
};

// The audio backend: fire-and-forget effects and one music channel, each with its own mute switch. One device is
// current for the whole process (the desktop's OpenAL device, the headless recorder, or a test's own); the sound
// manager component and anything else that plays sound go through AudioDevice::Current().
//
// Music channel: PlayMusic always (re)starts the given clip from its beginning and replaces what was playing; keeping
// an already playing track going is the sound manager's rule, not the device's. isMusicPlaying() is the channel's
// state as the game sees it: true from PlayMusic until StopMusic (or the end of a track that does not loop), also while
// the music is muted or its samples are still being made.
//
// Muting music pauses the track where it is and unmuting resumes it from there; a track started while muted waits at
// its beginning. Muting effects stops the effects that are sounding and drops those still waiting for their delay;
// effects requested while muted are not played.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Replaces the process-wide device (nullptr puts back a fresh headless recorder, the default).
  static void Set(std::unique_ptr<AudioDevice> device);
  static AudioDevice& Current();

  virtual void PlayEffect(const AudioClip& clip, const EffectRequest& request) = 0;
  // Makes the clip's samples ahead of its first play (a real device does it in the background), so that first play is
  // not late. The recorder ignores it.
  virtual void Preload(const AudioClip& /*clip*/) {}

  virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual std::string musicName() const = 0;  // the channel's clip; empty when nothing plays

  virtual void MuteEffects(bool muted) = 0;
  virtual void MuteMusic(bool muted) = 0;
  virtual bool effectsMuted() const = 0;
  virtual bool musicMuted() const = 0;

  // Once per frame, on the main thread: starts delayed effects that are due, picks up finished music renders.
  virtual void Update() = 0;

  // The app went to the background (or came back): all output holds still, whatever the mute switches say.
  virtual void SetAppPaused(bool /*paused*/) {}
};

// Clamps what callers pass to what a device can play: volume to 0 .. 1, pitch to a small positive minimum, delay to
// zero or more; values that are not numbers take the defaults.
EffectRequest SanitizedEffect(EffectRequest request);
float SanitizedVolume(float volume);

}  // namespace sky

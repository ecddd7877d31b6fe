#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudio.h"

namespace sky {

// The browser's audio device. A page may only start sound inside a tap or key press, so until then the channel
// states are kept by a silent recorder; at the first gesture OpenAL (over Web Audio) opens and takes them over: the
// music track that should be playing starts, with the volume and mute switches as the game left them.
class DeferredAudio final : public AudioDevice {
 public:
  DeferredAudio();
  // Opens the real output; later calls do nothing.
  void Start();
  bool started() const { return started_; }

  void PlayEffect(const AudioClip& clip, const EffectRequest& request) override { device().PlayEffect(clip, request); }
  void Preload(const AudioClip& clip) override { device().Preload(clip); }
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override { device().SetMusicVolume(volume); }
  float musicVolume() const override { return device().musicVolume(); }
  bool isMusicPlaying() const override { return device().isMusicPlaying(); }
  std::string musicName() const override { return device().musicName(); }
  void MuteEffects(bool muted) override { device().MuteEffects(muted); }
  void MuteMusic(bool muted) override { device().MuteMusic(muted); }
  bool effectsMuted() const override { return device().effectsMuted(); }
  bool musicMuted() const override { return device().musicMuted(); }
  void Update() override { device().Update(); }
  void SetAppPaused(bool paused) override;

 private:
  AudioDevice& device() { return output_ ? *output_ : recorder_; }
  const AudioDevice& device() const { return output_ ? *output_ : static_cast<const AudioDevice&>(recorder_); }

  HeadlessAudio recorder_;
  std::unique_ptr<AudioDevice> output_;
  AudioClip musicClip_;
  bool musicLoop_ = true;
  bool appPaused_ = false;
  bool started_ = false;
};

// Starts the current device when it is a DeferredAudio.
void StartDeferredAudio();

}  // namespace sky

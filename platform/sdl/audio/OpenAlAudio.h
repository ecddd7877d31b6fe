#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/sdl/audio/AlOutput.h"

namespace sky {

class RenderWorker;

struct OpenAlOptions {
  std::string deviceName;         // empty: the system's default output
  int effectVoices = 16;          // effects that can sound at once; when all are busy the oldest gives way
  std::function<double()> clock;  // real time in seconds for effect delays; default: a steady clock
};

// The desktop audio device over OpenAL Soft. Clips are made on background threads the first time they are needed
// (or when preloaded), so the frame never waits for the synthesizer: an effect whose samples are not ready yet
// starts as soon as they are, a music track starts when it has been made. Effects and music have a thread each, so
// an effect never waits behind a track being made; a track nobody waits for any more (stopped, replaced, or the game
// quitting) stops being made. Each music track is played from one looping buffer.
//
// With no output device (a server, CI) it logs one warning and stays silent: every call still works and the music
// channel keeps its state, nothing sounds. Only one OpenAlAudio should exist at a time (it makes its context current).
class OpenAlAudio final : public AudioDevice {
 public:
  explicit OpenAlAudio(OpenAlOptions options = {});
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool silent() const { return output_ == nullptr; }

  void PlayEffect(const AudioClip& clip, const EffectRequest& request) override;
  void Preload(const AudioClip& clip) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override { return musicPlaying_; }
  std::string musicName() const override { return musicPlaying_ ? musicClip_.name() : std::string(); }
  void MuteEffects(bool muted) override;
  void MuteMusic(bool muted) override;
  bool effectsMuted() const override { return effectsMuted_; }
  bool musicMuted() const override { return musicMuted_; }
  void Update() override;
  void SetAppPaused(bool paused) override;

  // What the output is doing, for tests and diagnostics.
  std::vector<AlOutput::SoundingVoice> effectsSounding() const;  // effect voices playing now
  int effectsWaiting() const;  // effects waiting for their delay or their samples
  bool musicSounding() const;  // the music source is playing
  float musicGain() const;     // as the music source has it
  bool musicWaitingForSamples() const { return musicWaiting_; }
  bool devicePaused() const { return devicePaused_; }  // held still for an app pause

 private:
  struct WaitingEffect {
    AudioClip clip;
    EffectRequest request;
    double dueAt = 0;
  };
  struct CachedBuffer {
    std::shared_ptr<const PcmBuffer> pcm;  // keeps the key's address from being reused
    unsigned int buffer = 0;               // 0: the clip cannot be played
  };

  double Now() const;
  void StartDueEffects();
  unsigned int EffectBuffer(const AudioClip& clip);
  void StartMusicSamples();
  void DropMusicBuffer();
  void ReportUnplayable(const AudioClip& clip, const std::string& why);

  std::function<double()> clock_;
  std::unique_ptr<AlOutput> output_;       // null: silent
  bool devicePaused_ = false;
  std::unique_ptr<RenderWorker> effectWorker_;  // only with an output; also makes preloaded clips
  std::unique_ptr<RenderWorker> musicWorker_;
  std::vector<WaitingEffect> waiting_;
  std::map<const PcmBuffer*, CachedBuffer> effectBuffers_;

  AudioClip musicClip_;
  unsigned int musicBuffer_ = 0;
  float musicVolume_ = 1;
  bool musicLoop_ = true;
  bool musicPlaying_ = false;
  bool musicWaiting_ = false;  // the track is being made; it starts when ready
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace sky

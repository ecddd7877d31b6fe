#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sky {

// One effect the game asked for. `muted`: effects were muted when it was asked for, or were muted before it was due,
// so it was never heard.
struct EffectRecord {
  std::string name;
  float delaySeconds = 0;
  float volume = 1;
  float pitch = 1;
  double requestedAt = 0;  // real time (seconds) of the request
  double startsAt = 0;     // requestedAt + delaySeconds: when it is heard
  bool muted = false;
};

enum class MusicAction { Play, Stop, Volume, Mute, Unmute };

struct MusicRecord {
  MusicAction action = MusicAction::Play;
  std::string name;  // Play: the track
  bool loop = true;  // Play
  float volume = 0;  // Volume: the new volume
  double at = 0;     // real time of the action
};

// The headless backend's device: plays nothing and writes down everything it is asked to do, so tests and the
// scenario `dump` can tell which sounds the game made, when and how. It never renders a clip.
class HeadlessAudio final : public AudioDevice {
 public:
  using Clock = std::function<double()>;
  // Times are read from `clock` (default: the engine's Time::realtimeSinceStartup).
  explicit HeadlessAudio(Clock clock = {});

  // The recorder when it is the current device, else nullptr.
  static HeadlessAudio* Installed();

  void PlayEffect(const AudioClip& clip, const EffectRequest& request) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override { return musicPlaying_; }
  std::string musicName() const override { return musicPlaying_ ? musicName_ : std::string(); }
  void MuteEffects(bool muted) override;
  void MuteMusic(bool muted) override;
  bool effectsMuted() const override { return effectsMuted_; }
  bool musicMuted() const override { return musicMuted_; }
  void Update() override {}

  const std::vector<EffectRecord>& effects() const { return effects_; }
  const std::vector<MusicRecord>& music() const { return music_; }
  // Names of the effects heard and the music tracks started since the previous call, in request order. An effect
  // muted before it was due is left out; a track started while music is muted is listed (it is the channel's track).
  std::vector<std::string> TakeSoundNames();
  void Clear();

 private:
  struct HeardName {
    std::string name;
    std::optional<std::size_t> effect;  // index into effects_, to leave out effects muted later
  };
  double Now() const;

  Clock clock_;
  std::vector<EffectRecord> effects_;
  std::vector<MusicRecord> music_;
  std::vector<HeardName> untakenNames_;
  std::string musicName_;
  float musicVolume_ = 1;
  bool musicPlaying_ = false;
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PcmBuffer.h"

namespace sky {

// The OpenAL side of the desktop audio device: one output device and context, a pool of effect voices (sources) and
// one music source, all heard as they are (no distance or direction). Only this file pair calls OpenAL.
class AlOutput {
 public:
  using BufferId = unsigned int;  // 0 = none
  enum class MusicState { Ready, Playing, Paused, Ended };
  struct SoundingVoice {
    float gain = 0;
    float pitch = 0;
  };

  // nullptr when the device (empty name: the system default) or its sources cannot be had; `failure` says why.
  static std::unique_ptr<AlOutput> Open(const std::string& deviceName, int effectVoices, std::string& failure);
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  // Copies the samples into a new AL buffer; 0 and `failure` filled when they cannot be played.
  BufferId MakeBuffer(const PcmBuffer& pcm, std::string& failure);
  void DeleteBuffer(BufferId buffer);

  // Plays the buffer once on a free voice, or on the one that started longest ago when all are busy.
  void StartEffect(BufferId buffer, float volume, float pitch);
  void StopEffects();  // also lets go of their buffers
  std::vector<SoundingVoice> effectsSounding() const;  // the effect voices playing now, as the sources report them

  // Puts the buffer (0: none) on the music source, stopped at its beginning.
  void SetMusicBuffer(BufferId buffer, bool loop);
  void PlayMusic();  // from where it is: the beginning, or where it was paused
  void PauseMusic();
  void SetMusicGain(float gain);
  // Holds the whole device still (every source keeps its place) where OpenAL Soft can; false where it cannot.
  bool SetDevicePaused(bool paused);
  float musicGain() const;
  MusicState musicState() const;

 private:
  struct Voice {
    unsigned int source = 0;
    std::uint64_t startOrder = 0;
  };
  AlOutput() = default;
  void CloseAll();

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<Voice> voices_;
  unsigned int musicSource_ = 0;
  std::uint64_t starts_ = 0;
};

}  // namespace sky

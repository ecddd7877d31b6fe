#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/PcmBuffer.h"
#include "platform/core/StopTokenSupport.h"

namespace sky {

// A named sound: an effect or a music track. Its samples are made on demand by a generator and kept, shared by every
// copy of the clip, so a clip costs nothing until a real audio device first plays it (the headless recorder only reads
// names). pcm() may be called from the audio backend's worker thread: the first caller renders, the others wait, so the
// generator must not touch the engine or the scene.
class AudioClip {
 public:
  using Generator = std::function<PcmBuffer()>;
  // A generator that can give up part way (a long music track): it checks the token between blocks of samples and
  // returns nothing once a stop is requested.
  using StoppableGenerator = std::function<std::optional<PcmBuffer>(std::stop_token)>;

  AudioClip() = default;  // no clip: playing it does nothing
  AudioClip(std::string name, Generator generator, std::optional<float> lengthSeconds = std::nullopt);
  AudioClip(std::string name, StoppableGenerator generator, std::optional<float> lengthSeconds = std::nullopt);
  // A clip over samples already made.
  static AudioClip FromPcm(std::string name, PcmBuffer pcm);

  bool valid() const { return source_ != nullptr; }
  explicit operator bool() const { return valid(); }
  const std::string& name() const;
  // The length given at construction, else the rendered length once rendered, else nothing.
  std::optional<float> lengthSeconds() const;
  bool rendered() const;
  // Renders on first call; never null (an empty buffer for no clip, or when the generator failed).
  std::shared_ptr<const PcmBuffer> pcm() const;
  // Makes the samples as pcm() does, unless `stop` is requested first: then it returns false and keeps nothing, so
  // the next pcm() or Render starts over. A worker thread uses it to drop a render nobody waits for any more.
  bool Render(std::stop_token stop) const;
  // Why rendering failed (empty when it did not, or has not happened yet). pcm() does not log, since it may run off the
  // main thread; the caller reports this.
  std::string renderError() const;
  // Drops the kept samples (holders of pcm() keep theirs); the next pcm() renders again. For long music tracks once the
  // backend has its own copy.
  void ReleasePcm() const;

  bool operator==(const AudioClip& other) const { return source_ == other.source_; }

 private:
  struct Source;
  std::shared_ptr<const PcmBuffer> RenderUnlessStopped(std::stop_token stop) const;  // null when stopped

  std::shared_ptr<Source> source_;
};

}  // namespace sky

/*
 * Makes a clip's samples on demand and shares them among its copies through one Source. Both pcm()
 * and Render go through RenderUnlessStopped, where the rendering flag and the condition variable
 * let one thread at a time run the generator while others wait for its result. A finished or
 * failed render is stored, a stopped one leaves no trace.
 */
#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace sky {

// The name, generator and given length are set during construction and not changed afterwards,
// which is why they are read without the lock.
struct AudioClip::Source {
  std::string name;
  StoppableGenerator generator;
  std::optional<float> lengthSeconds;
  mutable std::mutex mutex;  // guards the members below; never held while the generator runs
  std::condition_variable renderDone;
  bool rendering = false;
  std::shared_ptr<const PcmBuffer> pcm;
  std::optional<float> renderedSeconds;
  std::string renderError;
};

AudioClip::AudioClip(std::string name, Generator generator, std::optional<float> lengthSeconds)
    : AudioClip(std::move(name), StoppableGenerator(), lengthSeconds) {
  // An empty Generator is not wrapped, since calling it would throw; the clip then renders as an
  // empty buffer without an error.
  if (generator)
    source_->generator = [generator = std::move(generator)](std::stop_token) { return std::optional(generator()); };
}

AudioClip::AudioClip(std::string name, StoppableGenerator generator, std::optional<float> lengthSeconds)
    : source_(std::make_shared<Source>()) {
  source_->name = std::move(name);
  source_->generator = std::move(generator);
  source_->lengthSeconds = lengthSeconds;
}

AudioClip AudioClip::FromPcm(std::string name, PcmBuffer pcm) {
  // The generator keeps these samples and copies them at each render, so the clip can render again
  // after ReleasePcm.
  auto shared = std::make_shared<const PcmBuffer>(std::move(pcm));
  return AudioClip(std::move(name), [shared] { return *shared; }, shared->seconds());
}

const std::string& AudioClip::name() const {
  static const std::string none;
  return source_ ? source_->name : none;
}

bool AudioClip::rendered() const {
  if (!source_) return false;
  std::lock_guard lock(source_->mutex);
  return source_->pcm != nullptr;
}

std::optional<float> AudioClip::lengthSeconds() const {
  if (!source_) return std::nullopt;
  if (source_->lengthSeconds) return source_->lengthSeconds;
  std::lock_guard lock(source_->mutex);
  // Still known after ReleasePcm, which drops only the samples.
  return source_->renderedSeconds;
}

std::string AudioClip::renderError() const {
  if (!source_) return {};
  std::lock_guard lock(source_->mutex);
  return source_->renderError;
}

void AudioClip::ReleasePcm() const {
  if (!source_) return;
  std::lock_guard lock(source_->mutex);
  source_->pcm.reset();
}

std::shared_ptr<const PcmBuffer> AudioClip::pcm() const {
  if (!source_) return std::make_shared<const PcmBuffer>();
  return RenderUnlessStopped({});  // a token that cannot be stopped: never null
}

bool AudioClip::Render(std::stop_token stop) const {
  return !source_ || RenderUnlessStopped(std::move(stop)) != nullptr;
}

std::shared_ptr<const PcmBuffer> AudioClip::RenderUnlessStopped(std::stop_token stop) const {
  Source& s = *source_;
  std::unique_lock lock(s.mutex);
  // If the render waited for was stopped, pcm is still null here and this thread renders in its
  // turn.
  s.renderDone.wait(lock, [&s] { return !s.rendering; });
  if (s.pcm) return s.pcm;
  s.rendering = true;
  lock.unlock();  // so rendered() and friends answer at once while the samples are being made

  std::optional<PcmBuffer> made;
  std::string error;
  // A generator that throws (bad sound data) leaves a silent clip rather than taking the game down.
  try {
    made = s.generator ? s.generator(stop) : PcmBuffer{};
    if (!made && !stop.stop_requested()) error = "the render gave no samples";
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown failure";
  }
  // Samples completed in spite of a stop request count as made and are kept.
  const bool stopped = !made && error.empty();
  std::shared_ptr<const PcmBuffer> shared;
  // A failed render is kept as an empty buffer, so later calls do not run the generator again
  // until ReleasePcm.
  if (!stopped) shared = std::make_shared<const PcmBuffer>(made ? std::move(*made) : PcmBuffer{});

  lock.lock();
  if (!stopped) {
    s.renderError = std::move(error);
    s.renderedSeconds = shared->seconds();
    s.pcm = shared;
  }
  // Cleared after a stopped render too, or the waiting threads would never wake to take over.
  s.rendering = false;
  lock.unlock();
  s.renderDone.notify_all();
  return shared;
}

}  // namespace sky

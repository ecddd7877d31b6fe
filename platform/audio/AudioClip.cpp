#include "platform/audio/AudioClip.h"

#include <atomic>
#include <exception>
#include <mutex>

namespace sky {

struct AudioClip::Source {
  std::string name;
  Generator generator;
  std::optional<float> lengthSeconds;
  std::once_flag renderOnce;
  std::shared_ptr<const PcmBuffer> pcm;
  std::string renderError;
  std::atomic<bool> rendered{false};
};

AudioClip::AudioClip(std::string name, Generator generator, std::optional<float> lengthSeconds)
    : source_(std::make_shared<Source>()) {
  source_->name = std::move(name);
  source_->generator = std::move(generator);
  source_->lengthSeconds = lengthSeconds;
}

AudioClip AudioClip::FromPcm(std::string name, PcmBuffer pcm) {
  auto shared = std::make_shared<const PcmBuffer>(std::move(pcm));
  return AudioClip(std::move(name), [shared] { return *shared; }, shared->seconds());
}

const std::string& AudioClip::name() const {
  static const std::string none;
  return source_ ? source_->name : none;
}

bool AudioClip::rendered() const { return source_ && source_->rendered.load(std::memory_order_acquire); }

std::optional<float> AudioClip::lengthSeconds() const {
  if (!source_) return std::nullopt;
  if (source_->lengthSeconds) return source_->lengthSeconds;
  if (rendered()) return source_->pcm->seconds();
  return std::nullopt;
}

std::string AudioClip::renderError() const { return rendered() ? source_->renderError : std::string(); }

std::shared_ptr<const PcmBuffer> AudioClip::pcm() const {
  if (!source_) return std::make_shared<const PcmBuffer>();
  Source& s = *source_;
  std::call_once(s.renderOnce, [&s] {
    PcmBuffer made;
    // A generator that throws (bad sound data) leaves a silent clip rather than taking the game down.
    try {
      if (s.generator) made = s.generator();
    } catch (const std::exception& e) {
      s.renderError = e.what();
      made = PcmBuffer{};
    }
    s.pcm = std::make_shared<const PcmBuffer>(std::move(made));
    s.generator = nullptr;  // its captures may be large; they are not needed again
    s.rendered.store(true, std::memory_order_release);
  });
  return s.pcm;
}

}  // namespace sky

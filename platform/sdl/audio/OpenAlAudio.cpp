/*
 * Queues effects and one music track, has missing samples rendered on worker threads, and hands
 * finished samples to AlOutput. PlayEffect and PlayMusic start a sound at once if its clip is
 * ready; otherwise Update, to be called each frame, starts it later. Effect buffers are cached
 * until destruction, while the music buffer lives only as long as its track. Without an output
 * there are no workers either, so each path that reaches them first checks output_ or a flag that
 * is set only when there is one.
 */
#include "platform/sdl/audio/OpenAlAudio.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/sdl/audio/RenderWorker.h"

namespace sky {
namespace {

std::function<double()> SteadyClock() {
  auto start = std::chrono::steady_clock::now();
  return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace

OpenAlAudio::OpenAlAudio(OpenAlOptions options)
    : clock_(options.clock ? std::move(options.clock) : SteadyClock()) {
  std::string failure;
  output_ = AlOutput::Open(options.deviceName, options.effectVoices, failure);
  if (!output_) {
    Debug::LogWarning("No audio output (" + failure + "): the game runs without sound");
    return;
  }
  effectWorker_ = std::make_unique<RenderWorker>();
  musicWorker_ = std::make_unique<RenderWorker>();
}

OpenAlAudio::~OpenAlAudio() {
  // Workers go first, which joins their threads. Then the sources let go of their buffers, and
  // only then can the buffers be deleted.
  musicWorker_.reset();  // a track being made stops at its next block
  effectWorker_.reset();
  if (!output_) return;
  output_->StopEffects();
  DropMusicBuffer();
  for (auto& [key, cached] : effectBuffers_) output_->DeleteBuffer(cached.buffer);
}

double OpenAlAudio::Now() const { return clock_(); }

void OpenAlAudio::PlayEffect(const AudioClip& clip, const EffectRequest& request) {
  if (!clip || effectsMuted_ || !output_) return;
  EffectRequest sane = SanitizedEffect(request);
  // Even an effect without delay passes through the waiting list, so delay and rendering are
  // handled in one place. At time 12.0 with a delay of 0.25 it is due at 12.25, and later still if
  // its samples are not ready by then.
  waiting_.push_back({clip, sane, Now() + sane.delaySeconds});
  if (!clip.rendered()) effectWorker_->Request(clip);
  StartDueEffects();
}

void OpenAlAudio::Preload(const AudioClip& clip) {
  if (clip && output_ && !clip.rendered()) effectWorker_->Request(clip);
}

void OpenAlAudio::StartDueEffects() {
  double now = Now();
  // The test itself starts the sound: true means started or unplayable, and either way the entry
  // leaves the list.
  std::erase_if(waiting_, [&](const WaitingEffect& effect) {
    if (effect.dueAt > now || !effect.clip.rendered()) return false;
    if (unsigned int buffer = EffectBuffer(effect.clip))
      output_->StartEffect(buffer, effect.request.volume, effect.request.pitch);
    return true;
  });
}

unsigned int OpenAlAudio::EffectBuffer(const AudioClip& clip) {
  std::shared_ptr<const PcmBuffer> pcm = clip.pcm();
  // Keyed by the address of the samples, so repeated plays share one buffer. A failure is cached
  // as 0 too, which keeps the warning to one per set of samples.
  auto found = effectBuffers_.find(pcm.get());
  if (found != effectBuffers_.end()) return found->second.buffer;
  std::string failure;
  unsigned int buffer = output_->MakeBuffer(*pcm, failure);
  if (!buffer) ReportUnplayable(clip, failure);
  effectBuffers_[pcm.get()] = {pcm, buffer};
  return buffer;
}

void OpenAlAudio::ReportUnplayable(const AudioClip& clip, const std::string& why) {
  // An error from rendering is the root cause, so it is preferred to the output's complaint about
  // the resulting samples.
  std::string error = clip.renderError();
  Debug::LogWarning("Sound '" + clip.name() + "' cannot be played: " + (error.empty() ? why : error));
}

void OpenAlAudio::PlayMusic(const AudioClip& clip, bool loop) {
  if (!clip) return;
  // Asking again for the track that is being made lets the render go on. musicWaiting_ is set only
  // with an output, so musicWorker_ exists here.
  if (musicWaiting_ && !(musicClip_ == clip)) musicWorker_->Cancel(musicClip_);
  musicClip_ = clip;
  musicLoop_ = loop;
  // Set before the output check, so a silent device still reports the track as playing.
  musicPlaying_ = true;
  musicWaiting_ = false;
  if (!output_) return;
  DropMusicBuffer();
  if (clip.rendered()) {
    StartMusicSamples();
    return;
  }
  musicWaiting_ = true;
  musicWorker_->Request(clip, true);
}

// The track's samples are ready: hand them to the music source and let go of the clip's copy (a track is several
// megabytes; the source keeps its own).
void OpenAlAudio::StartMusicSamples() {
  musicWaiting_ = false;
  std::string failure;
  musicBuffer_ = output_->MakeBuffer(*musicClip_.pcm(), failure);
  if (!musicBuffer_) ReportUnplayable(musicClip_, failure);
  musicClip_.ReleasePcm();
  // The samples are released above whether or not the buffer could be made.
  if (!musicBuffer_) return;
  output_->SetMusicBuffer(musicBuffer_, musicLoop_);
  output_->SetMusicGain(musicVolume_);
  // A muted track is loaded but stays Ready; MuteMusic(false) starts it from there.
  if (!musicMuted_) output_->PlayMusic();
}

void OpenAlAudio::DropMusicBuffer() {
  if (!musicBuffer_) return;
  // Detaches the buffer from the source, without which OpenAL would refuse to delete it.
  output_->SetMusicBuffer(0, true);
  output_->DeleteBuffer(musicBuffer_);
  musicBuffer_ = 0;
}

void OpenAlAudio::StopMusic() {
  if (musicWaiting_) musicWorker_->Cancel(musicClip_);
  musicClip_ = AudioClip();
  musicPlaying_ = false;
  musicWaiting_ = false;
  if (output_) DropMusicBuffer();
}

void OpenAlAudio::SetMusicVolume(float volume) {
  musicVolume_ = SanitizedVolume(volume);
  if (output_) output_->SetMusicGain(musicVolume_);
}

void OpenAlAudio::MuteEffects(bool muted) {
  effectsMuted_ = muted;
  if (!muted || !output_) return;
  // Waiting effects are dropped, not held back, so unmuting does not release a burst of old
  // sounds.
  waiting_.clear();
  output_->StopEffects();
}

void OpenAlAudio::MuteMusic(bool muted) {
  musicMuted_ = muted;
  // A track still being made has no buffer yet; StartMusicSamples looks at musicMuted_ when it
  // arrives.
  if (!output_ || !musicBuffer_) return;
  AlOutput::MusicState state = output_->musicState();
  if (muted && state == AlOutput::MusicState::Playing) output_->PauseMusic();
  // Ended is left out on purpose: playing a stopped source would restart a finished track from its
  // beginning.
  if (!muted && (state == AlOutput::MusicState::Paused || state == AlOutput::MusicState::Ready)) output_->PlayMusic();
}

void OpenAlAudio::SetAppPaused(bool paused) {
  // The flag changes only when the device really obeyed.
  if (output_ && output_->SetDevicePaused(paused)) devicePaused_ = paused;
}

void OpenAlAudio::Update() {
  if (!output_) return;
  // The returned list is ignored, but taking it keeps finished clips from piling up in the worker.
  effectWorker_->TakeFinished();  // a waiting effect starts once its clip says it is rendered
  for (const AudioClip& made : musicWorker_->TakeFinished())
    if (musicWaiting_ && made == musicClip_) StartMusicSamples();
  StartDueEffects();
  if (musicPlaying_ && musicBuffer_ && output_->musicState() == AlOutput::MusicState::Ended) {
    musicPlaying_ = false;  // a track that does not loop has come to its end
    musicClip_ = AudioClip();
    DropMusicBuffer();
  }
}

std::vector<AlOutput::SoundingVoice> OpenAlAudio::effectsSounding() const {
  return output_ ? output_->effectsSounding() : std::vector<AlOutput::SoundingVoice>{};
}
float OpenAlAudio::musicGain() const { return output_ ? output_->musicGain() : 0; }
int OpenAlAudio::effectsWaiting() const { return static_cast<int>(waiting_.size()); }
bool OpenAlAudio::musicSounding() const {
  return output_ && musicBuffer_ && output_->musicState() == AlOutput::MusicState::Playing;
}

}  // namespace sky

/*
 * Forwards audio calls to a silent recorder until Start opens the real output, and to that output
 * from then on. The music clip, its loop flag and the pause state are also kept here, because
 * Start replays them onto the new device.
 */
#include "platform/web/DeferredAudio.h"

#include "platform/sdl/audio/OpenAlAudio.h"

namespace sky {

DeferredAudio::DeferredAudio() = default;

void DeferredAudio::PlayMusic(const AudioClip& clip, bool loop) {
  musicClip_ = clip;
  musicLoop_ = loop;
  device().PlayMusic(clip, loop);
}

void DeferredAudio::StopMusic() {
  musicClip_ = AudioClip();
  device().StopMusic();
}

void DeferredAudio::SetAppPaused(bool paused) {
  appPaused_ = paused;
  device().SetAppPaused(paused);
}

void DeferredAudio::Start() {
  if (started_) return;
  started_ = true;
  auto output = std::make_unique<OpenAlAudio>();
  output->SetMusicVolume(recorder_.musicVolume());
  output->MuteEffects(recorder_.effectsMuted());
  output->MuteMusic(recorder_.musicMuted());
  if (recorder_.isMusicPlaying() && musicClip_) output->PlayMusic(musicClip_, musicLoop_);
  if (appPaused_) output->SetAppPaused(true);
  // Handed over last, so device() switches only once the output is fully set up.
  output_ = std::move(output);
}

void StartDeferredAudio() {
  if (auto* deferred = dynamic_cast<DeferredAudio*>(&AudioDevice::Current())) deferred->Start();
}

}  // namespace sky

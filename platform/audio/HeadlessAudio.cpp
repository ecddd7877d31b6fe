/*
 * Records the requests made to an audio device instead of producing sound. Effects and music
 * changes go into separate lists, while untakenNames_ gathers the names of both in call order
 * until TakeSoundNames hands them over. An effect's entry there holds its index in effects_, so a
 * mute that comes before the names are taken can still drop it.
 */
#include "platform/audio/HeadlessAudio.h"

#include "platform/core/Time.h"

namespace sky {

HeadlessAudio::HeadlessAudio(Clock clock) : clock_(std::move(clock)) {}

HeadlessAudio* HeadlessAudio::Installed() { return dynamic_cast<HeadlessAudio*>(&AudioDevice::Current()); }

double HeadlessAudio::Now() const { return clock_ ? clock_() : Time::realtimeSinceStartup; }

void HeadlessAudio::PlayEffect(const AudioClip& clip, const EffectRequest& request) {
  if (!clip) return;
  EffectRequest sane = SanitizedEffect(request);
  double now = Now();
  effects_.push_back({clip.name(), sane.delaySeconds, sane.volume, sane.pitch, now, now + sane.delaySeconds,
                      effectsMuted_});
  if (!effectsMuted_) untakenNames_.push_back({clip.name(), effects_.size() - 1});
}

void HeadlessAudio::PlayMusic(const AudioClip& clip, bool loop) {
  if (!clip) return;
  music_.push_back({MusicAction::Play, clip.name(), loop, musicVolume_, Now()});
  untakenNames_.push_back({clip.name(), std::nullopt});
  musicName_ = clip.name();
  musicPlaying_ = true;
}

void HeadlessAudio::StopMusic() {
  // Recorded before the name is cleared, so the entry tells which track stopped.
  music_.push_back({MusicAction::Stop, musicName_, true, musicVolume_, Now()});
  musicName_.clear();
  musicPlaying_ = false;
}

void HeadlessAudio::SetMusicVolume(float volume) {
  musicVolume_ = SanitizedVolume(volume);
  music_.push_back({MusicAction::Volume, musicName_, true, musicVolume_, Now()});
}

void HeadlessAudio::MuteEffects(bool muted) {
  effectsMuted_ = muted;
  if (!muted) return;
  double now = Now();
  for (EffectRecord& effect : effects_)
    if (effect.startsAt > now) effect.muted = true;  // still waiting for its delay: it will not be heard
}

void HeadlessAudio::MuteMusic(bool muted) {
  if (muted == musicMuted_) return;
  musicMuted_ = muted;
  music_.push_back({muted ? MusicAction::Mute : MusicAction::Unmute, musicName_, true, musicVolume_, Now()});
}

std::vector<std::string> HeadlessAudio::TakeSoundNames() {
  std::vector<std::string> names;
  // Music entries hold no index and are returned even while music is muted.
  for (HeardName& heard : untakenNames_)
    if (!heard.effect || !effects_[*heard.effect].muted) names.push_back(std::move(heard.name));
  untakenNames_.clear();
  return names;
}

// The names must go together with effects_, whose indices they hold. Mute switches, volume and the
// current track stay as they are.
void HeadlessAudio::Clear() {
  effects_.clear();
  music_.clear();
  untakenNames_.clear();
}

}  // namespace sky

/*
 * Turns composed notes into finished PCM. Each note is rendered alone into a scratch buffer and
 * added to a dry bus and, where its part asks for it, to the reverb and echo buses; the effects
 * then run once over those buses and return into the dry one, which is mastered and converted. The
 * stop token is polled between these steps, and a stop leaves the caller with an empty optional.
 */
#include "art/sound/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "art/sound/EffectRenderer.h"
#include "art/sound/Mastering.h"
#include "art/sound/Mixer.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/Reverb.h"
#include "art/sound/SynthRandom.h"
#include "art/sound/Voice.h"

namespace sky {
namespace {

constexpr float kRate = static_cast<float>(kSoundSampleRate);

// Swing delays each off-beat eighth; the times between stretch and shrink so their order is kept.
double Swung(double beat, float swing) {
  if (swing <= 0.0f) return beat;
  const double whole = std::floor(beat);
  const double pos = beat - whole;
  const double s = swing;
  // The two halves meet at the delayed off-beat and the beat itself stays put. With swing 0.2, 0.5
  // moves to 0.6, 0.75 to 0.8, and 1.0 stays 1.0.
  const double mapped = pos < 0.5 ? pos * (1.0 + s) : 0.5 * (1.0 + s) + (pos - 0.5) * (1.0 - s);
  return whole + mapped;
}

struct Buses {
  Mixer dry, reverb, echo;
  explicit Buses(std::size_t frames) : dry(frames, true), reverb(frames, true), echo(frames, true) {}
};

// False when stopped before every note was played.
bool RenderNotes(const MusicTrack& track, const Composition& composition, Buses& buses, const std::stop_token& stop) {
  const double framesPerBeat = 60.0 / track.tempo * kRate;
  std::vector<float> voice;
  uint64_t noteIndex = 0;
  for (const ComposedNote& note : composition.notes) {
    if (stop.stop_requested()) return false;
    const MusicPart& part = track.parts[static_cast<std::size_t>(note.part)];
    const double start = Swung(note.beat, track.swing) * framesPerBeat;
    // The end is swung as a position of its own, so a note that stops on an off-beat meets the one
    // starting there. The length is held to at least one frame.
    const double end = Swung(note.beat + note.beats, track.swing) * framesPerBeat;
    const VoiceNote voiceNote{note.midi, std::max(1, static_cast<int>(std::lround(end - start))), note.velocity, 0.0f,
                              MixSeed(track.seed, ++noteIndex)};
    RenderVoice(*part.instrument, voiceNote, kRate, voice);
    const auto at = static_cast<int64_t>(std::llround(start));
    buses.dry.Add(voice, at, part.gain, part.pan);
    // Sends are scaled by the part's gain too, so turning a part down also lowers its room and
    // echo.
    if (part.reverb > 0.0f) buses.reverb.Add(voice, at, part.gain * part.reverb, part.pan);
    if (part.echo > 0.0f) buses.echo.Add(voice, at, part.gain * part.echo, part.pan);
  }
  return true;
}

}  // namespace

std::optional<PcmBuffer> RenderComposition(const MusicTrack& track, const Composition& composition,
                                           std::stop_token stop) {
  Buses buses(static_cast<std::size_t>(track.LoopFrames(kSoundSampleRate)));
  // The second test catches a stop that came during the last note, or when there were no notes.
  if (!RenderNotes(track, composition, buses, stop) || stop.stop_requested()) return std::nullopt;
  buses.dry.AddBus(ReverbOf(buses.reverb, track.roomSize, kSoundSampleRate), track.reverbLevel);
  if (stop.stop_requested()) return std::nullopt;
  const bool anyEcho = std::any_of(track.parts.begin(), track.parts.end(), [](const MusicPart& p) { return p.echo > 0; });
  if (anyEcho) {
    const float echoSeconds = track.echoBeats * 60.0f / track.tempo;
    buses.dry.AddBus(EchoOf(buses.echo, echoSeconds, track.echoFeedback, kSoundSampleRate), 1.0f);
  }
  if (stop.stop_requested()) return std::nullopt;
  // Comes after both effect returns, so the loudness target and ceiling apply to the whole mix.
  MasterClip(buses.dry, {kMusicPhoneLufs, kMusicCeiling}, kSoundSampleRate);
  return ToPcm(buses.dry, kSoundSampleRate);
}

PcmBuffer RenderComposition(const MusicTrack& track, const Composition& composition) {
  // A default stop_token has no stop state and never reports a request, so the optional is always
  // filled.
  return *RenderComposition(track, composition, std::stop_token());
}

std::optional<PcmBuffer> RenderTrack(const MusicTrack& track, std::stop_token stop) {
  if (stop.stop_requested()) return std::nullopt;
  return RenderComposition(track, ComposeTrack(track), std::move(stop));
}

PcmBuffer RenderTrack(const MusicTrack& track) { return *RenderTrack(track, std::stop_token()); }

}  // namespace sky

/*
 * Renders one effect recipe to a finished stereo clip. Every note is synthesised first, because
 * the mix is sized from the longest rendered note plus room for echo and reverb. The notes are
 * then mixed, the echo and the reverb are added, and the loudness is set before the tail is
 * trimmed. The order matters: each later step works on the mix the earlier ones left behind.
 */
#include "art/sound/EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "art/sound/Mastering.h"
#include "art/sound/Mixer.h"
#include "art/sound/Reverb.h"
#include "art/sound/SynthRandom.h"
#include "art/sound/Voice.h"

namespace sky {
namespace {

constexpr float kRate = static_cast<float>(kSoundSampleRate);
// The tail is cut where it falls 60 dB below full scale: quieter than that is lost under any game sound.
constexpr float kAudibleFloor = 0.001f;
constexpr float kFadeOutSeconds = 0.008f;

int ToFrames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

struct RenderedNote {
  std::vector<float> samples;
  int startFrame = 0;
  float pan = 0.0f;
};

std::vector<RenderedNote> RenderNotes(const EffectRecipe& recipe) {
  std::vector<RenderedNote> rendered;
  uint64_t index = 0;
  for (const EffectNote& note : recipe.notes) {
    if (!note.instrument) continue;
    RenderedNote out;
    // The seed comes from a constant and the note's position among the rendered notes, so notes
    // differ from each other yet repeat exactly on every render.
    VoiceNote voice{note.midi, ToFrames(note.seconds), note.velocity, note.glideSemitones, MixSeed(0x5EED, ++index)};
    RenderVoice(*note.instrument, voice, kRate, out.samples);
    out.startFrame = ToFrames(note.atSeconds);
    out.pan = note.pan;
    rendered.push_back(std::move(out));
  }
  return rendered;
}

float TailSeconds(const EffectRecipe& recipe) {
  float tail = 0.0f;
  if (recipe.reverb > 0.0f) tail = std::max(tail, 1.0f);
  if (recipe.echo > 0.0f) {
    // Counts the repeats until the echo falls to 1% of its level. With feedback 0.3 that is about
    // 3.8, so an echo of 0.12 s needs about 0.58 s of tail. The floor of 0.05 keeps the logarithm
    // finite at zero feedback.
    const float repeats = std::log(0.01f) / std::log(std::max(0.05f, recipe.echoFeedback));
    tail = std::max(tail, recipe.echoSeconds * (1.0f + repeats));
  }
  return tail;
}

// Index one past the last frame that is still audible.
std::size_t AudibleEnd(const Mixer& mix) {
  // Walks back from the end while both channels are below the floor; one audible channel is enough
  // to stop. A silent mix gives 0.
  std::size_t end = mix.frames();
  while (end > 0 && std::fabs(mix.left()[end - 1]) < kAudibleFloor && std::fabs(mix.right()[end - 1]) < kAudibleFloor) {
    --end;
  }
  return end;
}

void FadeOutEnd(Mixer& mix, std::size_t end) {
  // The fade covers 352 frames, or the whole clip if that is shorter, which keeps the index below
  // from running past the start.
  const std::size_t fade = std::min(end, static_cast<std::size_t>(kFadeOutSeconds * kRate));
  for (std::size_t k = 0; k < fade; ++k) {
    // k counts back from the end, so the last frame is multiplied by 0 and the gain rises towards
    // the front.
    const float g = static_cast<float>(k) / static_cast<float>(fade);
    mix.left()[end - 1 - k] *= g;
    mix.right()[end - 1 - k] *= g;
  }
}

}  // namespace

PcmBuffer RenderEffect(const EffectRecipe& recipe) {
  const std::vector<RenderedNote> notes = RenderNotes(recipe);
  std::size_t length = 0;
  for (const RenderedNote& n : notes) {
    length = std::max(length, static_cast<std::size_t>(n.startFrame) + n.samples.size());
  }
  length += static_cast<std::size_t>(ToFrames(TailSeconds(recipe)));
  length = std::min(length, static_cast<std::size_t>(ToFrames(kMaxEffectSeconds)));

  Mixer mix(length, false);
  for (const RenderedNote& n : notes) mix.Add(n.samples, n.startFrame, 1.0f, n.pan);
  if (recipe.echo > 0.0f) mix.AddBus(EchoOf(mix, recipe.echoSeconds, recipe.echoFeedback, kSoundSampleRate), recipe.echo);
  // Made from the mix after the echo went in, so the repeats sound in the same room as the notes.
  if (recipe.reverb > 0.0f) mix.AddBus(ReverbOf(mix, 0.78f, kSoundSampleRate), recipe.reverb);

  MasterClip(mix, {kEffectPhoneLufs + recipe.level, kEffectCeiling}, kSoundSampleRate);
  // Measured after mastering, since the change of level decides which frames pass the audible
  // floor.
  const std::size_t end = AudibleEnd(mix);
  FadeOutEnd(mix, end);
  mix.left().resize(end);
  mix.right().resize(end);
  return ToPcm(mix, kSoundSampleRate);
}

}  // namespace sky

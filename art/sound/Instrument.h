#pragma once
#include <string>
#include <vector>

#include "art/sound/Envelope.h"
#include "art/sound/Filter.h"
#include "art/sound/Oscillator.h"

namespace sky {

// One oscillator of a patch, tuned as a ratio of the note's frequency.
struct Partial {
  Waveform wave = Waveform::Sine;
  float ratio = 1.0f;
  float cents = 0.0f;
  float gain = 1.0f;
};

// The patch's filter. The cutoff follows the note (keyTrack times its frequency is added) and is raised by
// `envelopeOctaves` at the onset, falling back over `envelopeSeconds`: the "pluck" of a synth string.
struct FilterSpec {
  FilterMode mode = FilterMode::None;
  float cutoffHz = 20000.0f;
  float resonance = 0.0f;
  float keyTrack = 0.0f;
  float envelopeOctaves = 0.0f;
  float envelopeSeconds = 0.2f;
};

// The note starts `semitones` above its pitch and falls to it exponentially: drums, thuds and mallet attacks.
struct PitchDrop {
  float semitones = 0.0f;
  float seconds = 0.03f;
};

// Frequency modulation of the sine partials by one sine modulator; the index decays, so the attack is bright
// and the tail pure (bells, electric piano, marimba).
struct FmSpec {
  float ratio = 0.0f;
  float index = 0.0f;
  float seconds = 0.5f;
};

struct Vibrato {
  float cents = 0.0f;
  float rateHz = 5.0f;
  float delaySeconds = 0.25f;
};

enum class NoiseKind { White, Stepped };

// The noise component: its own level, filter and (when decaySeconds > 0) its own quick decay, so a patch can have a
// noisy attack over a clean tone (a mallet click, a snare's rattle).
struct NoiseSpec {
  float gain = 0.0f;
  NoiseKind kind = NoiseKind::White;
  FilterMode mode = FilterMode::None;
  float cutoffHz = 8000.0f;
  float resonance = 0.0f;
  float keyTrack = 0.0f;
  float decaySeconds = 0.0f;
};

// Overtones for a low sound, so that a small speaker, which plays nothing of its fundamental, still gives it: the
// voice is driven into a soft clipper and the 0.5 .. 3 kHz band of what comes out is added at `gain`. The ear hears
// the low pitch from its overtones, and quiet parts stay clean since the clipper bends only loud ones.
struct BodySpec {
  float gain = 0.0f;
  float drive = 6.0f;
};

// A synthesizer patch: everything needed to turn a pitch, a length and a velocity into a sound.
// Percussive patches ignore the note length and ring out their attack and decay.
struct Instrument {
  std::string name;
  std::vector<Partial> partials;
  NoiseSpec noise;
  Adsr amp;
  FilterSpec filter;
  PitchDrop drop;
  FmSpec fm;
  Vibrato vibrato;
  BodySpec body;
  float gain = 1.0f;
  float defaultMidi = 60.0f;
  bool percussive = false;
};

}  // namespace sky

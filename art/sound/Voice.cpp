#include "art/sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sound/SynthRandom.h"

namespace sky {
namespace {

// Pitch, filter and modulation move at this many samples per step; fine enough for the fastest drum sweep.
constexpr int kControlBlock = 16;
// After the gate, a voice stops once its envelope is this quiet.
constexpr float kSilentLevel = 1.0e-4f;

float CentsToRatio(float cents) { return std::exp2(cents / 1200.0f); }

// The oscillators of one sounding note.
class PartialBank {
 public:
  explicit PartialBank(const std::vector<Partial>& partials) : partials_(partials) {
    for (const Partial& p : partials) {
      ratios_.push_back(p.ratio * CentsToRatio(p.cents));
      oscillators_.emplace_back(p.wave);
      sinePhases_.push_back(0.0);
    }
  }

  float Next(double increment, float phaseModulation) {
    float sum = 0.0f;
    for (std::size_t k = 0; k < partials_.size(); ++k) {
      const double step = increment * ratios_[k];
      if (partials_[k].wave == Waveform::Sine) {
        sum += partials_[k].gain * SineOfPhase(sinePhases_[k] + phaseModulation);
        sinePhases_[k] += step;
        if (sinePhases_[k] >= 1.0) sinePhases_[k] -= std::floor(sinePhases_[k]);
      } else {
        sum += partials_[k].gain * oscillators_[k].Next(step);
      }
    }
    return sum;
  }

 private:
  const std::vector<Partial>& partials_;
  std::vector<float> ratios_;
  std::vector<Oscillator> oscillators_;
  std::vector<double> sinePhases_;
};

// White noise, or noise held for a pitch-dependent number of samples (the gritty 8-bit kind).
class NoiseSource {
 public:
  NoiseSource(NoiseKind kind, uint64_t seed) : kind_(kind), random_(seed) {}
  float Next(double increment) {
    if (kind_ == NoiseKind::White) return random_.Signed();
    holdPhase_ += increment;
    if (holdPhase_ >= 1.0) {
      holdPhase_ -= std::floor(holdPhase_);
      held_ = random_.Signed();
    }
    return held_;
  }

 private:
  NoiseKind kind_;
  SynthRandom random_;
  double holdPhase_ = 1.0;
  float held_ = 0.0f;
};

int GateFrames(const Instrument& instrument, const VoiceNote& note, float sampleRate) {
  if (!instrument.percussive) return std::max(1, note.gateFrames);
  return std::max(1, static_cast<int>((instrument.amp.attack + instrument.amp.decay) * sampleRate));
}

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

void RenderVoice(const Instrument& instrument, const VoiceNote& note, float sampleRate, std::vector<float>& out) {
  const int gate = GateFrames(instrument, note, sampleRate);
  Adsr shape = instrument.amp;
  if (instrument.percussive) shape.sustain = 0.0f;
  Envelope envelope(shape, sampleRate, gate);
  const int total = gate + envelope.TailSamples();
  out.assign(static_cast<std::size_t>(total), 0.0f);

  PartialBank partials(instrument.partials);
  NoiseSource noise(instrument.noise.kind, note.seed);
  StateVariableFilter noiseFilter(instrument.noise.mode, sampleRate);
  StateVariableFilter mainFilter(instrument.filter.mode, sampleRate);
  double fmPhase = 0.0;
  const float level = instrument.gain * note.velocity;

  double increment = 0.0;
  float fmIndex = 0.0f;
  float noiseLevel = 0.0f;
  for (int i = 0; i < total; ++i) {
    if (i % kControlBlock == 0) {
      const float t = static_cast<float>(i) / sampleRate;
      float pitch = note.midi + note.glideSemitones * std::min(1.0f, static_cast<float>(i) / static_cast<float>(gate));
      if (instrument.drop.semitones != 0.0f) pitch += instrument.drop.semitones * std::exp(-t / instrument.drop.seconds);
      if (instrument.vibrato.cents != 0.0f) {
        const float fadeIn = std::min(1.0f, t / std::max(0.001f, instrument.vibrato.delaySeconds));
        pitch += fadeIn * instrument.vibrato.cents / 100.0f *
                 SineOfPhase(static_cast<double>(instrument.vibrato.rateHz * t));
      }
      const float hz = MidiToHz(pitch);
      increment = hz / sampleRate;
      fmIndex = instrument.fm.index * std::exp(-t / instrument.fm.seconds);
      const NoiseSpec& ns = instrument.noise;
      noiseLevel = ns.gain * (ns.decaySeconds > 0.0f ? std::exp(-t / ns.decaySeconds) : 1.0f);
      if (ns.mode != FilterMode::None) noiseFilter.SetCutoff(ns.cutoffHz + ns.keyTrack * hz, ns.resonance);
      const FilterSpec& fs = instrument.filter;
      if (fs.mode != FilterMode::None) {
        const float lift = std::exp2(fs.envelopeOctaves * note.velocity * std::exp(-t / fs.envelopeSeconds));
        mainFilter.SetCutoff((fs.cutoffHz + fs.keyTrack * hz) * lift, fs.resonance);
      }
    }
    float modulation = 0.0f;
    if (instrument.fm.ratio > 0.0f) {
      modulation = fmIndex * SineOfPhase(fmPhase) / (2.0f * std::numbers::pi_v<float>);
      fmPhase += increment * instrument.fm.ratio;
    }
    float sample = partials.Next(increment, modulation);
    if (noiseLevel > 0.0f) sample += noiseLevel * noiseFilter.Process(noise.Next(increment));
    sample = mainFilter.Process(sample);
    const float env = envelope.Next();
    out[static_cast<std::size_t>(i)] = sample * env * level;
    if (i > gate && env < kSilentLevel) {
      out.resize(static_cast<std::size_t>(i + 1));
      break;
    }
  }
}

}  // namespace sky

/*
 * Renders one note of an instrument into a mono buffer. RenderVoice sizes the buffer from the gate
 * and the envelope's tail, then fills it in blocks of 16 samples: UpdateControls works out the
 * pitch step, FM index, noise level and filter cutoffs, PartialBank and NoiseSource supply the
 * sound, the main filter shapes the sum and the envelope scales it. Oscillator phases, filters and
 * the random stream carry over between blocks, so blocks must run in order from frame 0. AddBody
 * comes last, over the finished and possibly shortened note.
 */
#include "art/sound/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/sound/Biquad.h"
#include "art/sound/SynthRandom.h"

namespace sky {
namespace {

// Pitch, filter and modulation move at this many samples per step; fine enough for the fastest drum sweep.
constexpr int kControlBlock = 16;
// After the gate, a voice stops once its envelope is 60 dB down: lost in any mix, and it saves most of the work
// of long ringing tails.
constexpr float kSilentLevel = 1.0e-3f;

float CentsToRatio(float cents) { return std::exp2(cents / 1200.0f); }

// The oscillators of one sounding note. Sine partials take the FM modulation; the others run free.
class PartialBank {
 public:
  explicit PartialBank(const std::vector<Partial>& partials) : partials_(partials) {
    for (const Partial& p : partials) {
      ratios_.push_back(p.ratio * CentsToRatio(p.cents));
      oscillators_.emplace_back(p.wave);
      sinePhases_.push_back(0.0);
    }
  }

  // Adds `count` samples into `out`; `modulation` (phase offsets in cycles) is null when there is no FM.
  void AddBlock(float* out, int count, double increment, const float* modulation) {
    for (std::size_t k = 0; k < partials_.size(); ++k) {
      const double step = increment * ratios_[k];
      const float gain = partials_[k].gain;
      // Without FM a sine partial uses its Oscillator too. RenderVoice decides on FM once per
      // note, so a partial never switches between that phase and sinePhases_ midway.
      if (partials_[k].wave != Waveform::Sine || !modulation) {
        oscillators_[k].AddBlock(out, count, step, gain);
        continue;
      }
      double phase = sinePhases_[k];
      for (int j = 0; j < count; ++j) {
        // The modulation shifts only where the sine is read, not the running phase, so the partial
        // keeps its pitch.
        out[j] += gain * SineOfPhase(phase + modulation[j]);
        phase += step;
      }
      sinePhases_[k] = phase - std::floor(phase);
    }
  }

 private:
  // Refers to the instrument's own list, which must outlive the bank.
  const std::vector<Partial>& partials_;
  std::vector<float> ratios_;
  std::vector<Oscillator> oscillators_;
  std::vector<double> sinePhases_;
};

// White noise, or noise held for a pitch-dependent number of samples (the gritty 8-bit kind).
class NoiseSource {
 public:
  NoiseSource(NoiseKind kind, uint64_t seed) : kind_(kind), random_(seed) {}
  // `increment` is in cycles per sample, so held noise draws a new value once per cycle: at 0.01
  // each value lasts about 100 samples.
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
  // Starts at a full cycle so that the first call draws a value instead of returning the initial
  // zero.
  double holdPhase_ = 1.0;
  float held_ = 0.0f;
};

// A percussive voice ignores the note's gate and lasts attack plus decay: 0.01 s and 0.19 s at
// 44100 Hz give about 8820 frames. The minimum of 1 matters because UpdateControls divides by the
// gate.
int GateFrames(const Instrument& instrument, const VoiceNote& note, float sampleRate) {
  if (!instrument.percussive) return std::max(1, note.gateFrames);
  return std::max(1, static_cast<int>((instrument.amp.attack + instrument.amp.decay) * sampleRate));
}

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

namespace {

// What changes slowly over a note, worked out once per control block.
struct ControlState {
  double increment = 0.0;
  float fmIndex = 0.0f;
  float noiseLevel = 0.0f;
};

ControlState UpdateControls(const Instrument& instrument, const VoiceNote& note, int frame, int gate, float sampleRate,
                            StateVariableFilter& noiseFilter, StateVariableFilter& mainFilter) {
  ControlState c;
  const float t = static_cast<float>(frame) / sampleRate;
  // With a glide of 12 over 4410 frames, frame 2205 is 6 semitones up; after the gate the full
  // bend holds through the release.
  float pitch = note.midi + note.glideSemitones * std::min(1.0f, static_cast<float>(frame) / static_cast<float>(gate));
  if (instrument.drop.semitones != 0.0f) pitch += instrument.drop.semitones * std::exp(-t / instrument.drop.seconds);
  if (instrument.vibrato.cents != 0.0f) {
    // The 0.001 s floor keeps a zero delay from dividing by zero.
    const float fadeIn = std::min(1.0f, t / std::max(0.001f, instrument.vibrato.delaySeconds));
    pitch += fadeIn * instrument.vibrato.cents / 100.0f * SineOfPhase(static_cast<double>(instrument.vibrato.rateHz * t));
  }
  const float hz = MidiToHz(pitch);
  c.increment = hz / sampleRate;
  c.fmIndex = instrument.fm.index * std::exp(-t / instrument.fm.seconds);
  const NoiseSpec& ns = instrument.noise;
  c.noiseLevel = ns.gain * (ns.decaySeconds > 0.0f ? std::exp(-t / ns.decaySeconds) : 1.0f);
  if (ns.gain > 0.0f && ns.mode != FilterMode::None) noiseFilter.SetCutoff(ns.cutoffHz + ns.keyTrack * hz, ns.resonance);
  const FilterSpec& fs = instrument.filter;
  if (fs.mode != FilterMode::None) {
    // The envelope multiplies the cutoff: 2 octaves at velocity 0.5 start the note at twice the
    // base cutoff and sink back towards it, so softer notes open less.
    const float lift = std::exp2(fs.envelopeOctaves * note.velocity * std::exp(-t / fs.envelopeSeconds));
    mainFilter.SetCutoff((fs.cutoffHz + fs.keyTrack * hz) * lift, fs.resonance);
  }
  return c;
}

constexpr double kBodyLowHz = 500.0;
constexpr double kBodyHighHz = 3000.0;

void AddBody(const BodySpec& body, float level, float sampleRate, std::vector<float>& out) {
  if (body.gain <= 0.0f || level <= 0.0f) return;
  Biquad lowCut(BiquadCoefficients::HighPass(kBodyLowHz, std::sqrt(0.5), sampleRate));
  Biquad highCut(BiquadCoefficients::LowPass(kBodyHighHz, std::sqrt(0.5), sampleRate));
  for (float& sample : out) {
    const float bent = level / body.drive * std::tanh(body.drive * sample / level);
    sample += body.gain * static_cast<float>(highCut.Process(lowCut.Process(bent)));
  }
}

}  // namespace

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
  const bool hasFm = instrument.fm.ratio > 0.0f && instrument.fm.index > 0.0f;
  double fmPhase = 0.0;
  const float level = instrument.gain * note.velocity;
  std::array<float, kControlBlock> block{}, modulation{}, noiseBlock{};

  for (int i0 = 0; i0 < total; i0 += kControlBlock) {
    const int count = std::min(kControlBlock, total - i0);
    const ControlState c = UpdateControls(instrument, note, i0, gate, sampleRate, noiseFilter, mainFilter);
    if (hasFm) {
      // The index is in radians and SineOfPhase takes cycles, so an index of 2 pi becomes a shift
      // of one cycle.
      const float depth = c.fmIndex / (2.0f * std::numbers::pi_v<float>);
      for (int j = 0; j < count; ++j) {
        modulation[static_cast<std::size_t>(j)] = depth * SineOfPhase(fmPhase);
        fmPhase += c.increment * instrument.fm.ratio;
      }
    }
    block.fill(0.0f);
    partials.AddBlock(block.data(), count, c.increment, hasFm ? modulation.data() : nullptr);
    if (c.noiseLevel > 1.0e-5f) {
      for (int j = 0; j < count; ++j) noiseBlock[static_cast<std::size_t>(j)] = noise.Next(c.increment);
      noiseFilter.ProcessBlock(noiseBlock.data(), count);
      for (int j = 0; j < count; ++j) block[static_cast<std::size_t>(j)] += c.noiseLevel * noiseBlock[static_cast<std::size_t>(j)];
    }
    mainFilter.ProcessBlock(block.data(), count);
    float env = 0.0f;
    for (int j = 0; j < count; ++j) {
      env = envelope.Next();
      out[static_cast<std::size_t>(i0 + j)] = block[static_cast<std::size_t>(j)] * env * level;
    }
    // Tested only in blocks that begin past the gate, since the envelope can be just as low early
    // in the attack. `env` holds the block's last value, and the buffer is cut at that block's
    // end.
    if (i0 > gate && env < kSilentLevel) {
      out.resize(static_cast<std::size_t>(i0 + count));
      break;
    }
  }
  AddBody(instrument.body, level, sampleRate, out);
}

}  // namespace sky

#include "art/sound/Envelope.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// Per-sample factor that takes a level down by about 60 dB in `seconds`.
float DecayCoefficient(float seconds, float sampleRate) {
  const float samples = std::max(1.0f, seconds * sampleRate);
  return std::exp(-6.9f / samples);
}

}  // namespace

Envelope::Envelope(const Adsr& shape, float sampleRate, int gateSamples)
    : attackStep_(1.0f / std::max(1.0f, shape.attack * sampleRate)),
      decayCoeff_(DecayCoefficient(shape.decay, sampleRate)),
      releaseCoeff_(DecayCoefficient(shape.release, sampleRate)),
      sustain_(std::clamp(shape.sustain, 0.0f, 1.0f)),
      gate_(gateSamples),
      releaseSamples_(static_cast<int>(std::max(1.0f, shape.release * sampleRate))) {}

}  // namespace sky

#pragma once
#include <cstdint>
#include <vector>

#include "art/sound/Instrument.h"

namespace sky {

// One note for a patch to play. `glideSemitones` bends the pitch linearly over the gate (a rising jump, a falling
// refusal); `seed` drives the noise, so the same note always sounds the same.
struct VoiceNote {
  float midi = 60.0f;
  int gateFrames = 4410;
  float velocity = 1.0f;
  float glideSemitones = 0.0f;
  uint64_t seed = 0;
};

float MidiToHz(float midi);

// Renders the note, attack to the end of its release, into `out` (mono, resized to fit).
void RenderVoice(const Instrument& instrument, const VoiceNote& note, float sampleRate, std::vector<float>& out);

}  // namespace sky

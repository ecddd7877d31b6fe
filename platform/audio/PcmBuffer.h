#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

// A clip of 16-bit PCM audio, interleaved by channel (L R L R ... for stereo). The sound effects and music tracks are
// rendered into this form, and the audio backend plays it as it is.
struct PcmBuffer {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  float seconds() const {
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace sky

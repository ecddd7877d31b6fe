#pragma once
#include <cstdint>

namespace sky {

// Small deterministic random source (SplitMix64). The synthesizer and the composer use it instead of <random>
// distributions so that the same seed gives the same samples with every standard library.
class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float Signed() { return Unit() * 2.0f - 1.0f; }
  // Uniform integer in [0, count); count must be positive.
  int Below(int count) { return static_cast<int>(Next() % static_cast<uint64_t>(count)); }
  bool Chance(float probability) { return Unit() < probability; }

 private:
  uint64_t state_;
};

// Mixes two values into a new seed, so that each note or part gets its own independent stream.
inline uint64_t MixSeed(uint64_t a, uint64_t b) {
  SynthRandom r(a * 0x2545F4914F6CDD1Dull + b);
  return r.Next();
}

}  // namespace sky

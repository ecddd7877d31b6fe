#pragma once
#include <cstdint>

namespace sky {

// The engine's random numbers: one seedable generator for the whole game, so a seeded run repeats.
struct Random {
  static void Seed(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);        // minInclusive when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();                                         // 0..1 inclusive
  static std::uint64_t Bits();                                  // 64 random bits (a seed for a stream of its own)
};

}  // namespace sky

/*
 * Draws every number from one shared generator that starts from a fixed seed, so a run that never
 * calls Seed repeats too, as long as its draws come in the same order.
 */
#include "platform/core/Random.h"

#include <random>

namespace sky {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0x5eed5eedULL);
  return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::uint64_t Random::Bits() { return Generator()(); }

float Random::Value() {
  // 24 random bits give every float step of 0..1 with both ends reachable.
  return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace sky

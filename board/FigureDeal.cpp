/*
 * Connects the core deal to the engine's random numbers: DealFigures creates an EngineNumbers for
 * each call and hands it to core with the ranges.
 */
#include "board/FigureDeal.h"

#include "platform/core/Random.h"

namespace sky {
namespace {

class EngineNumbers final : public core::DealNumbers {
 public:
  float Value() override { return Random::Value(); }
  int Below(int count) override { return Random::Range(0, count); }
};

}  // namespace

std::vector<std::size_t> DealFigures(std::span<const float> ranges, std::size_t slotCount) {
  EngineNumbers numbers;
  return core::DealFigures(ranges, slotCount, numbers);
}

}  // namespace sky

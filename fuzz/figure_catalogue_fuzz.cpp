// libFuzzer target for the figure catalogue reader: arbitrary bytes must never crash it, a read must give the same
// catalogue and problems every time, and whatever it accepts must be safe to deal from: every figure a non-empty set
// of distinct cells within a board, every pool entry a known kind with a Range of 0 .. 1 whose drag limits fit the
// pool's board, and every deal ending with known entries of Range above 0.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "board/FigureCatalogue.h"
#include "board/FigureDeal.h"
#include "board/FigureGeometry.h"
#include "board/FigureListing.h"
#include "platform/core/Random.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireSoundKind(const sky::FigureKind& figure) {
  Require(!figure.kind.empty() && !figure.Cubes.empty());
  std::set<std::pair<int, int>> cells;
  for (const auto& cube : figure.Cubes)
    Require(cells.insert({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z}).second);
  const sky::FigureExtent extent = sky::ExtentOf(figure.Cubes);
  Require(extent.width() <= 9 && extent.height() <= 9);
}

void RequireSoundEntries(const sky::FigureCatalogue& catalogue, const std::vector<sky::FigurePoolEntry>& entries,
                         int countBlock) {
  for (const auto& entry : entries) {
    Require(entry.kind < catalogue.kinds.size() && entry.Range >= 0.0f && entry.Range <= 1.0f);
    Require(!sky::DragLimitProblem(catalogue.kinds[entry.kind], countBlock));
  }
}

void RequireDealEnds(const sky::FigurePool& pool) {
  std::vector<float> ranges;
  for (const auto& entry : pool.figure) ranges.push_back(entry.Range);
  sky::Random::Seed(ranges.size());
  const std::vector<std::size_t> dealt = sky::DealFigures(ranges);
  Require(dealt.size() <= sky::kDealSlots);
  for (std::size_t entry : dealt) Require(entry < ranges.size() && ranges[entry] > 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sky::Loaded<sky::FigureCatalogue> a = sky::ReadFigureCatalogue(text, "fuzz.json");
  const sky::Loaded<sky::FigureCatalogue> b = sky::ReadFigureCatalogue(text, "fuzz.json");
  Require(a.value == b.value && a.problems.size() == b.problems.size());
  for (std::size_t i = 0; i < a.problems.size(); ++i) {
    const sky::DataProblem &pa = a.problems[i], &pb = b.problems[i];
    Require(pa.file == "fuzz.json" && pa.entry == pb.entry && pa.what == pb.what && !pa.what.empty());
  }
  for (const auto& figure : a.value.kinds) RequireSoundKind(figure);
  for (const auto& pool : a.value.pools) {
    Require(pool.countBlock == 7 || pool.countBlock == 9);
    RequireSoundEntries(a.value, pool.figure, pool.countBlock);
    for (const auto& group : pool.newFigureGroups) RequireSoundEntries(a.value, group.prefabFigure, pool.countBlock);
    RequireDealEnds(pool);
    Require(sky::FigurePoolListing(a.value, pool.figure).front() == '[');
  }
  sky::CheckFigureCatalogue(a.value, "fuzz.json");
  return 0;
}

/*
 * Checks that the listing of a figure pool is exact JSON text, compared character for character.
 */
#include "board/FigureListing.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(FigureListing, ListsEachEntryWithItsRangeAndCubeOffsetsInOrder) {
  FigureCatalogue catalogue;
  catalogue.kinds = {{"Single", {{{0, 0}, 1}}, {}}, {"Corner", {{{0, 0}, 2}, {{1, 0}, 2}, {{0, -1}, 3}}, {}}};
  const std::vector<FigurePoolEntry> entries = {{1, 0.35f}, {0, 1.0f}};
  // The output follows the pool's order, not the catalogue's, so kind 1 comes first. The number
  // stored beside each cube's cell is left out.
  EXPECT_EQ(FigurePoolListing(catalogue, entries),
            R"([{"kind":"Corner","Range":0.35,"cubes":[[0,0],[1,0],[0,-1]]},{"kind":"Single","Range":1.0,"cubes":[[0,0]]}])");
  EXPECT_EQ(FigurePoolListing(catalogue, {}), "[]");
}

}  // namespace
}  // namespace sky

// The shipped figure kinds and pools: every kind a well-formed figure, the families complete in all their turns,
// every pool able to deal, and a mix in which small figures are common and large ones rare.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/FigureCatalogue.h"
#include "board/FigureDeal.h"
#include "board/FigureGeometry.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

using Shape = std::set<std::pair<int, int>>;

// Reads the file on first use and keeps the catalogue for the tests that follow. If the file is
// missing, the failure is recorded and an empty text is parsed, so callers still get a catalogue.
const FigureCatalogue& Shipped() {
  static const FigureCatalogue catalogue = [] {
    const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kFigureCatalogueFile);
    if (!text) ADD_FAILURE() << "no shipped figure file";
    return ReadFigureCatalogue(text.value_or("")).value;
  }();
  return catalogue;
}

// The cells of a figure moved so that the smallest column and row are 0.
Shape Normalized(const Shape& cells) {
  // The search starts from the first cell, so the shape must hold at least one. As an example,
  // {2,-1} and {3,-1} become {0,0} and {1,0}.
  int minX = cells.begin()->first, minZ = cells.begin()->second;
  for (const auto& [x, z] : cells) minX = std::min(minX, x), minZ = std::min(minZ, z);
  Shape out;
  for (const auto& [x, z] : cells) out.insert({x - minX, z - minZ});
  return out;
}

// The result is a set moved to the origin, so two figures compare equal when they cover the same
// cells, whatever the order of their cubes or the place of their origin.
Shape ShapeOf(const FigureKind& figure) {
  Shape cells;
  for (const auto& cube : figure.Cubes) cells.insert({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z});
  return Normalized(cells);
}

Shape Turned(const Shape& cells) {  // a quarter turn
  // Sends (x, z) to (z, -x). The flat pair {0,0}, {1,0} becomes {0,0}, {0,-1}, and after the move
  // to the origin {0,0}, {0,1}, which is the upright pair.
  Shape out;
  for (const auto& [x, z] : cells) out.insert({z, -x});
  return Normalized(out);
}

Shape Mirrored(const Shape& cells) {
  // Flips the columns only. This turns an L into a J, which no number of quarter turns can do.
  Shape out;
  for (const auto& [x, z] : cells) out.insert({-x, z});
  return Normalized(out);
}

// Spreads from one cell to its neighbours and compares the number reached with the whole. Cells
// that touch only at a corner are not joined. A cell enters the frontier only when it is first
// reached, so the loop ends.
bool Joined(const Shape& cells) {
  Shape reached = {*cells.begin()};
  std::vector<std::pair<int, int>> frontier = {*cells.begin()};
  while (!frontier.empty()) {
    const auto [x, z] = frontier.back();
    frontier.pop_back();
    for (const auto& next : {std::pair{x + 1, z}, std::pair{x - 1, z}, std::pair{x, z + 1}, std::pair{x, z - 1}})
      if (cells.count(next) && reached.insert(next).second) frontier.push_back(next);
  }
  return reached.size() == cells.size();
}

// The fourth turn is the shape itself, so the set contains it. Symmetric shapes give fewer
// entries: a square one, a line two.
std::set<Shape> Turns(const Shape& cells) {
  std::set<Shape> turns;
  Shape turned = cells;
  for (int i = 0; i < 4; ++i) turns.insert(turned = Turned(turned));
  return turns;
}

// An unknown kind fails the test, but the others are still collected. Kinds with the same shape
// fall together, so a result smaller than the list reveals a duplicate.
std::set<Shape> ShapesOf(std::initializer_list<const char*> kinds) {
  std::set<Shape> shapes;
  for (const char* kind : kinds) {
    const FigureKind* figure = Shipped().FindKind(kind);
    if (!figure) ADD_FAILURE() << "no kind " << kind;
    else shapes.insert(ShapeOf(*figure));
  }
  return shapes;
}

TEST(ShippedFigures, ReadCleanAndPassTheCheck) {
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kFigureCatalogueFile);
  ASSERT_TRUE(text);
  const Loaded<FigureCatalogue> read = ReadFigureCatalogue(*text);
  // Reports each problem separately, so one run lists everything that is wrong with the file.
  for (const auto& problem : read.problems) ADD_FAILURE() << problem.Text();
  for (const auto& problem : CheckFigureCatalogue(read.value)) ADD_FAILURE() << problem.Text();
  EXPECT_GE(read.value.kinds.size(), 20u);
  EXPECT_EQ(LoadFigureCatalogue(), read.value) << "the game reads the same catalogue from the assets folder";
}

TEST(ShippedFigures, EveryKindIsAJoinedFigureWithItsOwnShapeThatCanReachEveryEdgeOfBothBoards) {
  std::set<Shape> shapes;
  for (const FigureKind& figure : Shipped().kinds) {
    SCOPED_TRACE(figure.kind);
    // Filled cube by cube, so an insert that adds nothing means that two cubes of the figure share
    // a cell.
    std::set<std::pair<int, int>> cells;
    for (const auto& cube : figure.Cubes)
      EXPECT_TRUE(cells.insert({cube.positionForDetectedLose.x, cube.positionForDetectedLose.z}).second);
    EXPECT_TRUE(Joined(cells));
    EXPECT_TRUE(shapes.insert(ShapeOf(figure)).second) << "the shape of another kind";
    for (int countBlock : {9, 7}) {
      const auto problem = DragLimitProblem(figure, countBlock);
      // The text is read only when the check fails, since googletest skips the streamed part
      // otherwise; an empty result is not dereferenced.
      EXPECT_FALSE(problem) << *problem;
    }
    for (const auto& cube : figure.Cubes) EXPECT_GE(cube.IdMaterial, 1) << "material ids count from 1";
  }
}

TEST(ShippedFigures, EveryFamilyIsThereInAllItsTurns) {
  const Shape line5 = ShapeOf(*Shipped().FindKind("Line5H"));
  EXPECT_EQ(line5, (Shape{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(ShapeOf(*Shipped().FindKind("Single")), (Shape{{0, 0}}));
  EXPECT_EQ(ShapeOf(*Shipped().FindKind("Square3")).size(), 9u);
  for (int length = 2; length <= 5; ++length) {
    const std::string n = std::to_string(length);
    const FigureKind* across = Shipped().FindKind("Line" + n + "H");
    const FigureKind* up = Shipped().FindKind("Line" + n + "V");
    ASSERT_TRUE(across && up) << length;
    EXPECT_EQ(ShapeOf(*across).size(), static_cast<std::size_t>(length));
    // Turning a line gives exactly two shapes, the one across and the one upright, so both kinds
    // must exist with matching lengths.
    EXPECT_EQ(Turns(ShapeOf(*across)), (std::set<Shape>{ShapeOf(*across), ShapeOf(*up)}));
  }
  // Each family holds exactly the turns of its first member.
  const std::initializer_list<const char*> families[] = {
      {"L0", "L90", "L180", "L270"},         {"J0", "J90", "J180", "J270"},
      {"T0", "T90", "T180", "T270"},         {"S0", "S90"},
      {"Z0", "Z90"},                         {"SmallCorner0", "SmallCorner90", "SmallCorner180", "SmallCorner270"},
      {"LargeCorner0", "LargeCorner90", "LargeCorner180", "LargeCorner270"},
  };
  for (const auto& family : families) {
    SCOPED_TRACE(*family.begin());
    const std::set<Shape> shapes = ShapesOf(family);
    // Equal sizes mean that no two members of the family have the same shape.
    EXPECT_EQ(shapes.size(), family.size());
    // The first element is the smallest shape in the set's order, not necessarily the first name
    // listed. Any member will do, because four quarter turns come back to the start. S and Z have
    // two members because half a turn leaves them unchanged.
    EXPECT_EQ(Turns(*shapes.begin()), shapes);
  }
  // The J family is the mirror image of the L family, and Z that of S, so the two families of a
  // pair cannot have been swapped for turns of one another.
  EXPECT_EQ(Turns(Mirrored(*ShapesOf({"L0"}).begin())), ShapesOf({"J0", "J90", "J180", "J270"}));
  EXPECT_EQ(Turns(Mirrored(*ShapesOf({"S0"}).begin())), ShapesOf({"Z0", "Z90"}));
  EXPECT_EQ(ShapesOf({"T0"}).begin()->size(), 4u);
  EXPECT_EQ(ShapesOf({"LargeCorner0"}).begin()->size(), 5u);
}

TEST(ShippedFigures, TheRatingPoolsOfferEveryKindAndTheLevelPoolGrowsToAllOfThem) {
  const FigureCatalogue& catalogue = Shipped();
  for (const auto& [name, countBlock] : {std::pair{"RatingGame", 9}, std::pair{"RatingGame7x7", 7}}) {
    SCOPED_TRACE(name);
    const FigurePool* pool = catalogue.FindPool(name);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->countBlock, countBlock);
    // Equal counts stand for completeness here, and the check below requires a Range above 0, so
    // that each entry can be dealt.
    EXPECT_EQ(pool->figure.size(), catalogue.kinds.size());
    EXPECT_TRUE(std::all_of(pool->figure.begin(), pool->figure.end(), [](auto& e) { return e.Range > 0.0f; }));
  }
  const FigurePool* level = catalogue.FindPool("Level");
  ASSERT_NE(level, nullptr);
  // Adds the kinds of each group to those the level pool starts with; the sum must come to the
  // whole catalogue.
  std::size_t kinds = level->figure.size();
  int lastBuilding = 0;
  for (const FigureGroup& group : level->newFigureGroups) {
    // Strictly greater, so two groups cannot join at the same building, and the first one joins at
    // building 1 or later.
    EXPECT_GT(group.LevelActivate, lastBuilding) << "groups join one after another";
    lastBuilding = group.LevelActivate;
    kinds += group.prefabFigure.size();
  }
  EXPECT_FALSE(level->newFigureGroups.empty());
  EXPECT_EQ(kinds, catalogue.kinds.size());
}

// Figures of up to three cubes are offered at least as often as any of five or more, on both boards.
TEST(ShippedFigures, SmallFiguresAreCommonAndLargeOnesRare) {
  const FigureCatalogue& catalogue = Shipped();
  for (const FigurePool& pool : catalogue.pools) {
    SCOPED_TRACE(pool.name);
    // The starting values let a pool pass that lacks one of the two sizes: without large figures
    // the bound on the right stays 0.
    float rarestSmall = 1.0f, commonestLarge = 0.0f;
    for (const FigurePoolEntry& entry : pool.figure) {
      const std::size_t cubes = catalogue.kinds[entry.kind].Cubes.size();
      // Figures of four cubes count as neither small nor large and are not compared.
      if (cubes <= 3) rarestSmall = std::min(rarestSmall, entry.Range);
      if (cubes >= 5) commonestLarge = std::max(commonestLarge, entry.Range);
    }
    // The bar is twice as often: if the commonest large figure has a Range of 0.2, each small one
    // needs at least 0.4.
    EXPECT_GE(rarestSmall, 2.0f * commonestLarge);
  }
}

// Over many seeded deals of the 9 by 9 pool, each kind takes the first slot in proportion to its Range.
TEST(ShippedFigures, TheDealOfTheRatingPoolFollowsTheRanges) {
  const FigurePool& pool = *Shipped().FindPool("RatingGame");
  std::vector<float> ranges;
  for (const FigurePoolEntry& entry : pool.figure) ranges.push_back(entry.Range);
  // The ranges need not add up to 1, so a kind's expected share is its Range divided by this sum.
  // A Range of 0.5 in a total of 2 means a quarter of the deals.
  const double total = [&] {
    double sum = 0;
    for (float r : ranges) sum += r;
    return sum;
  }();
  // For a kind with a share of 0.1 the measured share strays by about sqrt(0.1 * 0.9 / 30000) =
  // 0.0017, so the tolerance of 0.006 is more than three times that.
  constexpr int kDeals = 30000;
  std::vector<double> shares(ranges.size(), 0.0);
  for (int seed = 0; seed < kDeals; ++seed) {
    // Each deal has its own fixed seed, so the measured shares are the same on every run and the
    // test cannot fail by chance.
    Random::Seed(static_cast<std::uint64_t>(seed) + 1000);
    const std::vector<std::size_t> dealt = DealFigures(ranges);
    ASSERT_EQ(dealt.size(), kDealSlots);
    // Only the first slot is counted. Each deal adds 1/30000, so the shares add up to 1 and
    // compare directly with the expected ones.
    shares[dealt[0]] += 1.0 / kDeals;
  }
  for (std::size_t i = 0; i < ranges.size(); ++i)
    EXPECT_NEAR(shares[i], ranges[i] / total, 0.006) << Shipped().kinds[pool.figure[i].kind].kind;
}

}  // namespace
}  // namespace sky

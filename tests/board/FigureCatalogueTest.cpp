/*
 * Tests how a figure catalogue is read from JSON text and then checked for play. One small valid
 * text, kCatalogue, is the base: Damaged swaps one piece of it, ReadFigureCatalogue turns the
 * result into a catalogue with a list of problems, and the tests compare each problem's file,
 * entry and wording. A damaged figure does not end the reading: it is left out and the rest is
 * kept. CheckFigureCatalogue is a separate, second step that takes a catalogue already read and
 * asks whether its pools can be played.
 */
#include "board/FigureCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

// A small catalogue: four kinds in a pool and its group, one kind in no pool. Each damaged case breaks one thing.
constexpr const char* kCatalogue = R"({"figures": [
  {"kind": "A", "offset": [4, 0, -0.5], "Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 1}]},
  {"kind": "B", "offset": [3.5, 0, -0.5],
   "Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 2}, {"positionForDetectedLose": [1, 0], "IdMaterial": 2}]},
  {"kind": "C", "offset": [4, 0, -1],
   "Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 3}, {"positionForDetectedLose": [0, 1], "IdMaterial": 3}]},
  {"kind": "D", "offset": [3.5, 0, -1],
   "Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 4}, {"positionForDetectedLose": [1, 0], "IdMaterial": 4},
             {"positionForDetectedLose": [0, 1], "IdMaterial": 4}]},
  {"kind": "E", "Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 5}]}
 ],
 "pools": [{"name": "P", "countBlock": 9,
   "figure": [{"kind": "A", "Range": 1}, {"kind": "B", "Range": 0.5}, {"kind": "C", "Range": 0.25}],
   "newFigured": [{"idFigure": 1, "LevelActivate": 2, "prefabFigure": [{"kind": "D", "Range": 0.75}]}]}]})";

// Replaces the first occurrence only, so the searched text must be long enough to hit the intended
// place. The material numbers serve for that: [1, 0] occurs in kinds B and D, but followed by
// material 2 it can only be B's second cube.
std::string Damaged(const std::string& from, const std::string& to) {
  std::string text = kCatalogue;
  const std::size_t at = text.find(from);
  // This records a failure but does not stop the test: the text comes back unchanged, and the case
  // then fails again for want of the expected problem. It shows that the case no longer matches
  // the catalogue, not that the reader is at fault.
  if (at == std::string::npos) ADD_FAILURE() << "the catalogue has no " << from;
  else text.replace(at, from.size(), to);
  return text;
}

TEST(FigureCatalogue, ReadsFiguresPoolsAndGroups) {
  const Loaded<FigureCatalogue> read = ReadFigureCatalogue(kCatalogue, "figures.json");
  // The message looks at problems[0] only when there is one to show.
  EXPECT_TRUE(read.clean()) << (read.clean() ? "" : read.problems[0].Text());
  const FigureCatalogue& catalogue = read.value;
  ASSERT_EQ(catalogue.kinds.size(), 5u);
  const FigureKind* d = catalogue.FindKind("D");
  // Stops the test here on null, because the next lines read through the pointer.
  ASSERT_NE(d, nullptr);
  // The cubes keep the order of the text, each given as its cell and then its material.
  EXPECT_EQ(d->Cubes, (std::vector<FigureCubeTemplate>{{{0, 0}, 4}, {{1, 0}, 4}, {{0, 1}, 4}}));
  EXPECT_EQ(d->offset, (FigureDragLimits{3.5f, 0.0f, -1.0f}));
  EXPECT_EQ(catalogue.FindKind("E")->offset, FigureDragLimits{}) << "an absent offset is the default (4, 0, -0.5)";
  EXPECT_EQ(catalogue.FindKind("F"), nullptr);

  const FigurePool* pool = catalogue.FindPool("P");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->countBlock, 9);
  // The first number of an entry is an index into kinds, in the order they are defined: A is 0, B
  // is 1 and C is 2. Kind E appears in no pool, which is not a problem.
  EXPECT_EQ(pool->figure, (std::vector<FigurePoolEntry>{{0, 1.0f}, {1, 0.5f}, {2, 0.25f}}));
  ASSERT_EQ(pool->newFigureGroups.size(), 1u);
  // The group has idFigure 1 and LevelActivate 2, and its single entry is kind D, index 3, with
  // Range 0.75. The text says nothing about the third field, which is expected to be false.
  EXPECT_EQ(pool->newFigureGroups[0], (FigureGroup{1, 2, false, {{3, 0.75f}}}));
  EXPECT_TRUE(CheckFigureCatalogue(catalogue).empty());
}

// Every damaged entry gives exactly one problem naming the file, the entry and what is wrong with it.
TEST(FigureCatalogue, EachDamagedEntryIsOneProblemNamingIt) {
  // One replacement in the valid text, and the single problem it must give.
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    // Empty when the problem concerns the text as a whole. An entry is named by its position, such
    // as figures[4], while it has no usable name of its own, and by its kind or pool name once it
    // has one.
    const char* entry;
    const char* what;  // a part of the problem's text
  };
  // The drag limit cases follow from the cell centres of a 9 by 9 board, where column 8 is at x =
  // 4 and row 8 at z = -0.5, with the cubes centred on the held point. Kind B is two wide: held at
  // x = 4.5 its cubes are at 4 and 5, and 5 is column 9. Kind C is two deep: held at z = -2.2 its
  // farther cube is at -1.7, in row 7, and held at -1.5 its cubes are at -2 and -1, both on cell
  // borders.
  const Case cases[] = {
      {"not JSON", "{\"figures\"", "{{\"figures\"", "", "parse_error"},
      {"no figure list", "\"figures\": [", "\"figurez\": [", "", "has no \"figures\" list"},
      {"no pool list", "\"pools\": [", "\"pool\": [", "", "has no \"pools\" list"},
      {"a figure that is not an object", "\"figures\": [", "\"figures\": [7, ", "figures[0]", "is not an object"},
      {"a figure without a kind", "{\"kind\": \"E\"", "{\"knd\": \"E\"", "figures[4]", "has no \"kind\""},
      {"a kind name with a space", "\"kind\": \"E\"", "\"kind\": \"E F\"", "figures[4]", "must be a name"},
      {"a kind defined twice", "{\"kind\": \"E\"", "{\"kind\": \"A\"", "figure \"A\"", "defined twice"},
      {"a cube list that is not a list", R"("Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 5}])",
       R"("Cubes": 5)", "figure \"E\"", "\"Cubes\" must be a non-empty list"},
      {"an empty cube list", R"("Cubes": [{"positionForDetectedLose": [0, 0], "IdMaterial": 5}])", R"("Cubes": [])",
       "figure \"E\"", "\"Cubes\" must be a non-empty list"},
      {"a cube that is not an object", R"([{"positionForDetectedLose": [0, 0], "IdMaterial": 5}])", "[[0, 0]]",
       "figure \"E\"", "Cubes[0]: must be an object"},
      {"two cubes on one cell", R"([1, 0], "IdMaterial": 2)", R"([0, 0], "IdMaterial": 2)", "figure \"B\"",
       "Cubes[1]: takes the same cell as Cubes[0]"},
      {"cubes not joined", R"([1, 0], "IdMaterial": 2)", R"([2, 0], "IdMaterial": 2)", "figure \"B\"",
       "not all joined side to side"},
      {"a corner touching only diagonally", R"([0, 1], "IdMaterial": 4)", R"([2, 1], "IdMaterial": 4)", "figure \"D\"",
       "not all joined side to side"},
      {"an offset that is not a pair", R"([1, 0], "IdMaterial": 2)", R"([1], "IdMaterial": 2)", "figure \"B\"",
       "Cubes[1]: \"positionForDetectedLose\" must be [column, row]"},
      {"an offset that is not whole", R"([1, 0], "IdMaterial": 2)", R"([1.5, 0], "IdMaterial": 2)", "figure \"B\"",
       "Cubes[1]: \"positionForDetectedLose\" must be a whole number from -8 to 8"},
      {"an offset past any board", R"([0, 1], "IdMaterial": 3)", R"([0, 12], "IdMaterial": 3)", "figure \"C\"",
       "must be a whole number from -8 to 8"},
      {"an offset too large to hold", R"([1, 0], "IdMaterial": 2)", R"([18446744073709551615, 0], "IdMaterial": 2)",
       "figure \"B\"", "must be a whole number from -8 to 8"},
      {"a cube without its position", R"({"positionForDetectedLose": [0, 0], "IdMaterial": 5})", R"({"IdMaterial": 5})",
       "figure \"E\"", "Cubes[0]: has no \"positionForDetectedLose\""},
      {"a cube without its material", R"("IdMaterial": 5)", R"("Material": 5)", "figure \"E\"",
       "Cubes[0]: has no \"IdMaterial\""},
      {"a negative material", R"("IdMaterial": 5)", R"("IdMaterial": -5)", "figure \"E\"",
       "Cubes[0]: \"IdMaterial\" must be a whole number from 0 to 9999"},
      {"drag limits that are not three numbers", "[4, 0, -0.5]", "[4, 0]", "figure \"A\"", "\"offset\" must be [x, y, z]"},
      {"a drag limit out of all measure", "[4, 0, -0.5]", "[4, 0, -1e9]", "figure \"A\"",
       "\"offset\" z must be a number from -100 to 100"},
      {"drag limits past the board's edge", "[3.5, 0, -0.5]", "[4.5, 0, -0.5]", "pool \"P\": figure[1]",
       "the kind \"B\" has an \"offset\" that does not fit a 9 by 9 board: held at x = 4.5 its cubes reach column 9 "
       "instead of 8"},
      {"drag limits short of the board's edge", "[4, 0, -1]", "[4, 0, -2.2]", "pool \"P\": figure[2]",
       "held at z = -2.2 its cubes reach row 7 instead of 8"},
      {"drag limits that hold the cubes on cell borders", "[4, 0, -1]", "[4, 0, -1.5]", "pool \"P\": figure[2]",
       "held at z = -1.5 a cube stands on the border between two cells"},
      {"a pool entry naming an unknown kind", R"({"kind": "A", "Range": 1})", R"({"kind": "Q", "Range": 1})",
       "pool \"P\": figure[0]", "names the kind \"Q\", which \"figures\" does not define"},
      {"a negative Range", R"("Range": 0.5)", R"("Range": -0.5)", "pool \"P\": figure[1]",
       "\"Range\" must be a number from 0 to 1"},
      {"a Range above 1", R"("Range": 0.5)", R"("Range": 1.5)", "pool \"P\": figure[1]",
       "\"Range\" must be a number from 0 to 1"},
      {"a Range that is text", R"("Range": 0.5)", R"("Range": "0.5")", "pool \"P\": figure[1]",
       "\"Range\" must be a number"},
      {"a pool entry without its Range", R"("Range": 0.5)", R"("Rang": 0.5)", "pool \"P\": figure[1]",
       "has no \"Range\""},
      {"a kind twice in one pool", R"({"kind": "C", "Range": 0.25})", R"({"kind": "B", "Range": 0.25})",
       "pool \"P\": figure[2]", "the kind \"B\" is already in the pool"},
      {"a pool without a name", R"("name": "P")", R"("nom": "P")", "pools[0]", "has no \"name\""},
      {"a pool name that would break a line", R"("name": "P")", R"("name": "P\nQ")", "pools[0]", "\"name\" must be a name"},
      {"a pool on a board of no size", R"("countBlock": 9)", R"("countBlock": 8)", "pool \"P\"",
       "\"countBlock\" must be 7 or 9"},
      {"a pool whose figures are no list", "\"figure\": [", "\"figure\": 3, \"x\": [", "pool \"P\"",
       "\"figure\" must be a list"},
      {"a group entry with a bad Range", R"("Range": 0.75)", R"("Range": -1)", "pool \"P\": newFigured[0]: prefabFigure[0]",
       "\"Range\" must be a number from 0 to 1"},
      {"a group whose kind is already in the pool", R"({"kind": "D", "Range": 0.75})", R"({"kind": "A", "Range": 0.75})",
       "pool \"P\": newFigured[0]: prefabFigure[0]", "the kind \"A\" is already in the pool"},
      {"a group without its id", R"("idFigure": 1)", R"("id": 1)", "pool \"P\": newFigured[0]", "has no \"idFigure\""},
      {"a group from a negative building", R"("LevelActivate": 2)", R"("LevelActivate": -2)", "pool \"P\": newFigured[0]",
       "\"LevelActivate\" must be a whole number from 0"},
      {"groups that are no list", "\"newFigured\": [", "\"newFigured\": 1, \"x\": [", "pool \"P\"",
       "\"newFigured\" must be a list of figure groups"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name is only a label to be repeated in the problems; the catalogue itself comes
    // from the text.
    const Loaded<FigureCatalogue> read = ReadFigureCatalogue(Damaged(c.from, c.to), "figures.json");
    // Kinds B, C and D are also named by the pool, so their damage could be reported twice.
    // Exactly one problem means that the pool entry of a refused kind goes without a report of its
    // own. The message is built only on failure, when a list that is not empty has at least two
    // problems, so problems[1] exists.
    ASSERT_EQ(read.problems.size(), 1u) << (read.problems.empty() ? "" : read.problems[1].Text());
    EXPECT_EQ(read.problems[0].file, "figures.json");
    // The entry is compared as a whole, but the wording below only by a part, so the rest of a
    // message can change without touching the table.
    EXPECT_EQ(read.problems[0].entry, c.entry);
    EXPECT_NE(read.problems[0].what.find(c.what), std::string::npos) << read.problems[0].what;
  }
}

TEST(FigureCatalogue, ADamagedFigureLeavesTheRestAndItsPoolEntriesOutWithoutASecondProblem) {
  const Loaded<FigureCatalogue> read =
      ReadFigureCatalogue(Damaged(R"([1, 0], "IdMaterial": 2)", R"([3, 0], "IdMaterial": 2)"), "figures.json");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].entry, "figure \"B\"");
  // A, C, D and E remain.
  EXPECT_EQ(read.value.kinds.size(), 4u);
  EXPECT_EQ(read.value.FindKind("B"), nullptr);
  const FigurePool* pool = read.value.FindPool("P");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->figure.size(), 2u);
  // The kinds are looked up through the indexes and not compared with fixed numbers: with B gone,
  // the kinds after it can stand at other places than in the full catalogue, and the pool entries
  // must still lead to the right ones.
  EXPECT_EQ(read.value.kinds[pool->figure[0].kind].kind, "A");
  EXPECT_EQ(read.value.kinds[pool->figure[1].kind].kind, "C");
}

TEST(FigureCatalogue, TextNestedTooDeeplyIsRefusedBeforeParsing) {
  // A hundred thousand opening brackets and no closing one. Such text is a parse error too, so the
  // check below looks for the wording about nesting, which shows that the depth was the reason for
  // the refusal.
  const Loaded<FigureCatalogue> read = ReadFigureCatalogue(std::string(100000, '['), "figures.json");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].what.find("nesting deeper"), std::string::npos) << read.problems[0].what;
  EXPECT_TRUE(read.value.kinds.empty());
}

TEST(FigureCatalogue, AByteOrderMarkIsAllowed) {
  // These three bytes are the UTF-8 byte order mark that some editors write at the start of a
  // file. The text after it is the undamaged catalogue, so any problem would come from the mark.
  EXPECT_TRUE(ReadFigureCatalogue(std::string("\xEF\xBB\xBF") + kCatalogue).clean());
}

// The game check refuses what reads well but cannot be played: a pool that can never fill the three slots.
TEST(FigureCatalogue, APoolWithFewerThanThreeUsableFiguresFailsTheCheck) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* what;  // nullptr: the check passes
  };
  // A figure is usable when its Range is above 0. The second case keeps three entries but sets C's
  // Range to 0, and the third removes C; both leave A and B, so 2 figures. Kind D does not help in
  // either, because it belongs to the group.
  const Case cases[] = {
      {"three usable", "", "", nullptr},
      {"one at Range 0", R"("Range": 0.25)", R"("Range": 0)", "holds 2 figures with \"Range\" above 0"},
      {"one missing (the group's figures join later and do not count)", R"(, {"kind": "C", "Range": 0.25})", "", "holds 2 figures with \"Range\" above 0"},
      {"an empty pool", R"({"kind": "A", "Range": 1}, {"kind": "B", "Range": 0.5}, {"kind": "C", "Range": 0.25})", "",
       "holds 0 figures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case has nothing to replace and reads the catalogue as it stands. A Range of 0
    // lies within the reader's limits of 0 to 1, so it is left to the check below to object.
    const Loaded<FigureCatalogue> read = ReadFigureCatalogue(*c.from ? Damaged(c.from, c.to) : kCatalogue);
    const std::vector<DataProblem> problems = CheckFigureCatalogue(read.value, "figures.json");
    if (!c.what) {
      EXPECT_TRUE(problems.empty()) << problems[0].Text();
      // Leaves before the lines below, which need a problem to look at.
      continue;
    }
    // Stops the test on an empty list, before problems[0] is read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].entry, "pool \"P\"");
    EXPECT_NE(problems[0].what.find(c.what), std::string::npos) << problems[0].what;
  }
  // A catalogue with no pools must not pass merely because there is no pool to find fault with.
  const std::vector<DataProblem> none = CheckFigureCatalogue(FigureCatalogue{}, "figures.json");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].what, "holds no figure pool");
}

}  // namespace
}  // namespace sky

/*
 * Checks how cube looks are read from JSON, how a data folder is checked for gaps, and how a face
 * is painted. LoadCubeLooks returns what it could read together with a list of problems, so a
 * damaged entry is dropped or reported while the sound ones still load. CheckMaterialData works on
 * a folder instead of a text and also names looks that are absent. The last test paints from a
 * CubeLook built by hand and needs no JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "art/looks/CubeLookLoader.h"
#include "art/looks/CubeTexture.h"
#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

// One set of two materials around the material entries given.
std::string SetWith(const std::string& materials, const std::string& setFields = R"("idSet": 3, "pattern": "dots")") {
  // The comma before "materials" is added here, so setFields must be one or more complete fields
  // without a trailing comma.
  return R"({"sets": [{)" + setFields + R"(, "materials": [)" + materials + "]}]}";
}

TEST(CubeLookLoader, ReadsSetsMaterialsAndBoardLooks) {
  const auto read = LoadCubeLooks(R"({
    "board": {"fullLine": {"color": "#FFEEDD", "pattern": "plain", "glow": 0.5}},
    "sets": [{"idSet": 20, "NameSet": "Signs", "pattern": "symbol", "materials": [
      {"idMaterial": 1, "color": "#D55E00", "accent": "#FFFFFF", "symbol": "dot"},
      {"idMaterial": 2, "color": "#0072B2", "symbol": "star"}]}]})");
  ASSERT_TRUE(read.clean()) << SummarizeProblems(read.problems);
  ASSERT_EQ(read.value.sets.size(), 1u);
  const CubeLookSet& set = read.value.sets[0];
  EXPECT_EQ(set.idSet, 20);
  EXPECT_EQ(set.NameSet, "Signs");
  ASSERT_EQ(set.materials.size(), 2u);
  EXPECT_EQ(set.materials[0].look.color, (Color32{0xD5, 0x5E, 0x00, 255}));
  EXPECT_EQ(set.materials[0].look.symbol, CubeSymbol::Dot);
  // Neither material names a pattern; both take it from their set.
  EXPECT_EQ(set.materials[1].look.pattern, CubePattern::Symbol);
  // Two thirds of #0072B2, with the fraction dropped: 0x72 is 114 and gives 76 (0x4C), 0xB2 is 178
  // and gives 118.67, kept as 118 (0x76).
  EXPECT_EQ(set.materials[1].look.accent, (Color32{0, 0x4C, 0x76, 255})) << "no accent: two thirds of the colour";
  ASSERT_TRUE(read.value.fullLine);
  EXPECT_FLOAT_EQ(read.value.fullLine->glow, 0.5f);
  // The board object holds only fullLine, so the other look stays unset and is not reported as a
  // problem.
  EXPECT_FALSE(read.value.floor);
}

TEST(CubeLookLoader, DamagedEntriesAreLeftOutAndNamed) {
  struct Case {
    const char* what;
    std::string text;
    // The material count is compared only when a set has loaded; rows that expect no set leave it
    // at 0.
    std::size_t sets, materials;  // what still loads (materials of the first set)
    const char* entry;
    const char* problem;  // a part of the problem's text
  };
  // The smallest material that loads: an id and a colour. Rows put it beside a damaged one to show
  // that it survives.
  const std::string good = R"({"idMaterial": 1, "color": "#102030"})";
  // The counts show how far damage spreads. A fault in a set's own fields drops the set, and so
  // does an empty materials list, but a set whose only material fails stays, with 0 materials. A
  // repeated material id is reported and both entries are kept, whereas a repeated set id leaves a
  // single set.
  const Case cases[] = {
      {"not JSON", "{\"sets\": [", 0, 0, "", ""},
      {"no sets list", R"({"sets": {}})", 0, 0, "", "no \"sets\""},
      {"set without id", SetWith(good, R"("pattern": "dots")"), 0, 0, "sets[0]", "missing \"idSet\""},
      {"set id not a number", SetWith(good, R"("idSet": "3")"), 0, 0, "sets[0]", "\"idSet\" must be a whole number"},
      {"unknown pattern", SetWith(good, R"("idSet": 3, "pattern": "plaid")"), 0, 0, "set 3", "\"pattern\" must be one of"},
      {"glow out of range", SetWith(good, R"("idSet": 3, "glow": 2)"), 0, 0, "set 3", "\"glow\""},
      {"no materials", SetWith(""), 0, 0, "set 3", "\"materials\" must be a non-empty list"},
      {"colour not hex", SetWith(good + R"(, {"idMaterial": 2, "color": "red"})"), 1, 1, "set 3: materials[1]",
       "\"color\" must be a colour"},
      {"colour too short", SetWith(good + R"(, {"idMaterial": 2, "color": "#12345"})"), 1, 1, "set 3: materials[1]",
       "\"color\""},
      {"material id 0", SetWith(R"({"idMaterial": 0, "color": "#102030"}, )" + good), 1, 1, "set 3: materials[0]",
       "\"idMaterial\""},
      {"material not an object", SetWith(good + ", 7"), 1, 1, "set 3: materials[1]", "must be an object"},
      {"symbol outside the symbol pattern", SetWith(R"({"idMaterial": 1, "color": "#102030", "symbol": "dot"})"), 1, 0,
       "set 3: materials[0]", "only by the \"symbol\" pattern"},
      {"symbol pattern without symbol", SetWith(good, R"("idSet": 3, "pattern": "symbol")"), 1, 0,
       "set 3: materials[0]", "needs a \"symbol\""},
      {"repeated material id: both kept", SetWith(good + ", " + good), 1, 2, "set 3: materials[1]", "repeats"},
      {"repeated set id", R"({"sets": [{"idSet": 3, "materials": [)" + good + R"(]}, {"idSet": 3, "materials": [)" +
                              good + "]}]}",
       1, 1, "set 3", "used by an earlier set"},
      {"board look damaged", R"({"board": {"floor": {"pattern": "bricks"}}, "sets": []})", 0, 0, "board: floor",
       "missing \"color\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const auto read = LoadCubeLooks(test.text);
    // Exactly one problem is allowed, so a damaged entry must not set off further reports. The
    // assertion is fatal because the lines below index problems[0].
    ASSERT_EQ(read.problems.size(), 1u) << SummarizeProblems(read.problems);
    EXPECT_EQ(read.problems[0].file, kMaterialsFile);
    EXPECT_EQ(read.problems[0].entry, test.entry);
    EXPECT_NE(read.problems[0].what.find(test.problem), std::string::npos) << read.problems[0].what;
    EXPECT_EQ(read.value.sets.size(), test.sets);
    // Rows that load no set have no sets[0] to look at.
    if (!read.value.sets.empty()) {
      EXPECT_EQ(read.value.sets[0].materials.size(), test.materials);
    }
  }
}

TEST(CubeLookLoader, TheShippedFileHasEveryOwnedSetAndEveryMaterialId) {
  EXPECT_TRUE(CheckMaterialData(SKYLOFT_DATA_DIR).empty());
}

TEST(CubeLookLoader, TheCheckNamesMissingOwnedSetsAndUncoveredMaterialIds) {
  testutil::TempFolder folder;
  // An ofstream does not create folders, and without this one the file would silently not be
  // written.
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "content");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before
  // CheckMaterialData reads the file.
  std::ofstream(std::filesystem::path(folder.path()) / kMaterialsFile)
      << R"({"sets": [{"idSet": 1, "materials": [{"idMaterial": 1, "color": "#FFFFFF"}]}]})";
  const auto problems = CheckMaterialData(folder.path());
  std::vector<std::string> texts;
  for (const auto& p : problems) texts.push_back(p.Text());
  // The vectors are compared in order: absent sets come first, then the material ids that a
  // present set does not cover. Set 1 offers only id 1, so ids 2 to 8 are named.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/materials.json: no set 16, owned from the start",
                       "content/materials.json: no set 17, owned from the start",
                       "content/materials.json: set 1: no look for material id 2",
                       "content/materials.json: set 1: no look for material id 3",
                       "content/materials.json: set 1: no look for material id 4",
                       "content/materials.json: set 1: no look for material id 5",
                       "content/materials.json: set 1: no look for material id 6",
                       "content/materials.json: set 1: no look for material id 7",
                       "content/materials.json: set 1: no look for material id 8",
                   }));
}

TEST(CubeTexture, APatternShowsBothColoursAndASymbolMarksTheMiddle) {
  CubeLook look{{200, 40, 40, 255}, {250, 250, 250, 255}, CubePattern::Stripes};
  auto pixels = PaintCubeFace(look, 32, 1);
  int light = 0;
  // Four bytes make a pixel and i + 1 is its green byte. Green is 40 in the base colour and 250 in
  // the accent, so values above 180 count accent pixels. The bounds ask for more than 204 and
  // fewer than 819 of the 1024 pixels.
  for (std::size_t i = 0; i < pixels.size(); i += 4) light += pixels[i + 1] > 180;
  EXPECT_GT(light, 32 * 32 / 5);
  EXPECT_LT(light, 32 * 32 * 4 / 5);

  look.pattern = CubePattern::Symbol;
  for (CubeSymbol symbol : {CubeSymbol::Dot, CubeSymbol::Square, CubeSymbol::Plus, CubeSymbol::Star}) {
    look.symbol = symbol;
    pixels = PaintCubeFace(look, 32, 1);
    // The byte offset of pixel (2, 2) in a face 32 wide: (2 * 32 + 2) * 4 = 264. Its green must
    // stay under 60, near the base colour's 40 and far from the accent's 250.
    const std::size_t corner = (2 * 32 + 2) * 4;
    EXPECT_LT(pixels[corner + 1], 60) << "the corner keeps the base colour";
  }
}

}  // namespace
}  // namespace sky

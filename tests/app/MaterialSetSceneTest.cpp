/*
 * Runs scripted rating games in process and checks cube looks by comparing material names with the
 * cubes' material ids. One scenario changes the material set through the shop while a game is
 * open; the other swaps in an altered materials file and rebuilds a saved board from it. Steps run
 * one after another on the same runner, and the cubes are inspected between scripts, while the
 * scene they belong to is still loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "board/Figure.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

// Gives "(none)" when the cube has no renderer or no material, so a bare cube fails a name
// comparison instead of crashing the test.
std::string MaterialOf(const Cube& cube) {
  const MeshRenderer* renderer = cube.GetComponent<MeshRenderer>();
  return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name : "(none)";
}

// The cubes of the board and of the offered figures, by the material they are drawn with, in the 9 by 9 rating game.
class MaterialSetSceneTest : public testutil::InProcessGameTest {
 protected:
  static constexpr const char* kStart = "start\nset bool isTutorial true\nset int Coin 5000\nload RatingGame\nframes 2\n";

  // Gathers the cubes of both floors, skipping empty cells. The pointers are borrowed from the
  // board, so use them within the step that fetched them.
  static std::vector<const Cube*> BoardCubes() {
    std::vector<const Cube*> cubes;
    const Board* board = Board::Instance.get();
    if (!board) return cubes;
    for (const auto* floor : {&board->firstFloor, &board->secondFloor})
      for (const PlacedCube& f : *floor)
        if (f.cube) cubes.push_back(f.cube.get());
    return cubes;
  }
  static std::vector<const Cube*> OfferedCubes() {
    std::vector<const Cube*> cubes;
    const FigureSpawner* spawner = FigureSpawner::Instance.get();
    if (!spawner) return cubes;
    for (const Ref<GameObject>& offered : spawner->Spawnfigures)
      if (const Figure* figure = offered ? offered->GetComponent<Figure>() : nullptr)
        for (const Ref<Cube>& cube : figure->Cubes)
          if (cube) cubes.push_back(cube.get());
    return cubes;
  }
  // Every cube not yet a full-line cube is drawn in `set`'s look for its material id.
  static void ExpectDrawnIn(const std::vector<const Cube*>& cubes, int set) {
    for (const Cube* cube : cubes) {
      if (cube->isFullLine) continue;
      // A cube with material id 4 under set 20 must be named "Set20.4".
      EXPECT_EQ(MaterialOf(*cube), "Set" + std::to_string(set) + "." + std::to_string(cube->IdMaterial));
    }
  }
  // Stops at the first script that returns a nonzero code and passes that code on, so later checks
  // never look at a half-run scenario.
  int RunThrough(const std::vector<std::pair<std::string, std::function<void()>>>& steps) {
    return RunWith([&](ScenarioRunner& runner) {
      for (const auto& [script, look] : steps) {
        std::istringstream in(script);
        if (int code = runner.Run(in)) return code;
        look();
      }
      return 0;
    });
  }
};

TEST_F(MaterialSetSceneTest, ASetBoughtOrEquippedInTheShopReskinsTheBoardAndTheSlotsAtOnce) {
  std::string fullRow;
  // Nine cubes of material 2 fill row 0, columns 0 to 8, to complete a line.
  for (int column = 0; column < 9; ++column) fullRow += "autoplant " + std::to_string(column) + " 0 2\n";
  std::vector<std::string> fullLineLooks;
  const int code = RunThrough({
      {kStart + fullRow + "wait 2\nautoplant 3 3 4\nautoplant 5 5 7\nautoplant 0 0 3\n",
       [&] {
         ExpectDrawnIn(BoardCubes(), 1);
         for (const Cube* cube : BoardCubes())
           if (cube->isFullLine) fullLineLooks.push_back(MaterialOf(*cube));
         // Material names are kept, not pointers, for comparison after the purchase. The count
         // makes sure that comparison has something to compare.
         ASSERT_EQ(fullLineLooks.size(), 9u);
       }},
      {"tap CoinCounter\ntap TabMaterialBtn\ntap BuyBtn20\nframes 1\n",
       [&] {
         // The nine cubes of the line plus the three planted after it. Buying alone changes the
         // look here, as no equip button has been tapped yet.
         EXPECT_EQ(BoardCubes().size(), 12u);
         ExpectDrawnIn(BoardCubes(), 20);
         // An empty list would pass the look check without testing anything.
         ASSERT_FALSE(OfferedCubes().empty());
         ExpectDrawnIn(OfferedCubes(), 20);
         std::vector<std::string> after;
         for (const Cube* cube : BoardCubes())
           if (cube->isFullLine) after.push_back(MaterialOf(*cube));
         EXPECT_EQ(after, fullLineLooks) << "full-line cubes keep the board's own look";
       }},
      {"tap EquipBtn17\nframes 1\n",
       [&] {
         ExpectDrawnIn(BoardCubes(), 17);
         ExpectDrawnIn(OfferedCubes(), 17);
       }},
  });
  EXPECT_EQ(code, 0) << err_.str();
}

// A set of the materials file that lacks a material id, or lists one twice: a saved board is rebuilt with each saved
// cube once, in the last matching entry's look, else in the look of the cube template.
TEST_F(MaterialSetSceneTest, ASetMissingAnIdOrListingOneTwiceRebuildsEachSavedCubeOnce) {
  // The test works on a copy of the data folder, so the shipped materials file stays untouched.
  const std::filesystem::path assets = folder_ / "assets";
  std::filesystem::copy(SKYLOFT_DATA_DIR, assets, std::filesystem::copy_options::recursive);
  {
    // The inner block closes the stream, which writes the file out before the game reads it.
    std::ofstream materials(assets / "content/materials.json", std::ios::trunc);
    materials << R"({"sets": [
      {"idSet": 1, "NameSet": "Gaps", "pattern": "plain", "materials": [
        {"idMaterial": 1, "color": "#F25F5C"}, {"idMaterial": 2, "color": "#FFB140"}, {"idMaterial": 4, "color": "#70C1B3"},
        {"idMaterial": 2, "color": "#5AA9E6"}, {"idMaterial": 5, "color": "#9B7EDE"}, {"idMaterial": 6, "color": "#7BD389"},
        {"idMaterial": 7, "color": "#F78FB3"}, {"idMaterial": 8, "color": "#3A3A3A"}]},
      {"idSet": 16, "NameSet": "A", "pattern": "plain", "materials": [{"idMaterial": 1, "color": "#FFFFFF"}]},
      {"idSet": 17, "NameSet": "B", "pattern": "plain", "materials": [{"idMaterial": 1, "color": "#000000"}]}]})";
  }
  options_.assetsDir = assets.string();
  // This run plants ids 2, 3 and 4, then pauses and quits. The next one plants nothing, so the
  // cubes it finds come from the save.
  ASSERT_EQ(Run(std::string(kStart) + "autoplant 1 1 2\nautoplant 2 2 3\nautoplant 3 3 4\napp pause\napp quit\n"), 0)
      << err_.str();

  // Grouped by material id: a cube rebuilt twice shows up as a second name, a lost one as a
  // missing key.
  std::map<int, std::vector<std::string>> looks;
  const int code = RunThrough({{"start RatingGame\nframes 2\n", [&] {
                                  for (const Cube* cube : BoardCubes()) looks[cube->IdMaterial].push_back(MaterialOf(*cube));
                                }}});
  ASSERT_EQ(code, 0) << err_.str();
  ASSERT_EQ(looks.size(), 3u) << "each saved cube once, the one with the missing id too";
  for (const auto& [id, names] : looks) EXPECT_EQ(names.size(), 1u) << "material id " << id;
  // Id 2 stands at positions 1 and 3 of the set's list, counted from zero; the expected suffix
  // matches the later one.
  EXPECT_EQ(looks[2].front(), "Set1.2#3") << "the later of the two entries";
  EXPECT_EQ(looks[3].front(), "FigureCube") << "the template's own material";
  EXPECT_EQ(looks[4].front(), "Set1.4");
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using json = nlohmann::json;

struct SceneCase {
  const char* name;
  std::string start;  // up to the scene with its board
  int side;
  bool hasAxe;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

std::string Plant(int column, int row) { return "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n"; }

std::string RatingStart(const std::string& scene) {
  return "set bool isTutorial true\nstart " + scene + "\nframes 2\noffer Single Single Single\n";
}

std::string LevelStart() {
  return "set bool isTutorial true\nstart\nset bool OpenBuildID_1LevelID_1 true\nset bool OpenBuildID_2LevelID_1 true\n"
         "load Russia\nframes 2\n";
}

const json* CubeOn(const json& floor, int column, int row) {
  for (const json& cube : floor)
    if (cube["cell"] == json::array({column, row})) return &cube;
  return nullptr;
}

bool DrawnOn(const json& floor, int column, int row) {
  const json* cube = CubeOn(floor, column, row);
  return cube && (*cube)["drawn"].get<bool>();
}

int HiddenCount(const json& floor) {
  int hidden = 0;
  for (const json& cube : floor) hidden += cube["drawn"].get<bool>() ? 0 : 1;
  return hidden;
}

class HiddenCubesSceneTest : public testutil::InProcessGameTest, public testing::WithParamInterface<SceneCase> {};

// A completed floor's blocks under the current floor's cubes, and the current floor's cubes under the next floor's,
// are not drawn where the camera cannot see them; the cubes the camera sees (the front row's faces, the tops left
// open, the cubes around a hole) stay drawn, and a hidden block is drawn again as soon as the cube over it is struck.
TEST_P(HiddenCubesSceneTest, EnclosedCubesAreNotDrawnAndComeBackWhenUncovered) {
  const SceneCase c = GetParam();
  const int last = c.side - 1, mid = c.side / 2;
  std::string fullFloor, allButBackCorner;
  for (int row = 0; row < c.side; ++row)
    for (int column = 0; column < c.side; ++column) {
      fullFloor += Plant(column, row);
      if (column != last || row != last) allButBackCorner += Plant(column, row);
    }
  std::string nextFloor;  // three by three cubes on top, round the middle
  for (int row = mid - 1; row <= mid + 1; ++row)
    for (int column = mid - 1; column <= mid + 1; ++column) nextFloor += Plant(column, row);
  std::string script = c.start + fullFloor + "wait 4\ndump\n" + allButBackCorner + "wait 3\ndump\n" + nextFloor +
                       "wait 2\ndump\n";
  if (c.hasAxe) script += "axe " + std::to_string(mid) + " " + std::to_string(last - 1) + "\nframes 2\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), c.hasAxe ? 4u : 3u);

  const json& completed = dumps[0]["board"];
  ASSERT_EQ(completed["CountFloor"], 1);
  ASSERT_EQ(completed["floorBelow"].size(), static_cast<std::size_t>(c.side * c.side));
  EXPECT_EQ(HiddenCount(completed["floorBelow"]), 0) << "every block's top is open";
  // The floor box encloses the surface and its cells; the front row's cells peek out under the front blocks.
  EXPECT_LE(completed["surfacePiecesDrawn"].get<int>(), c.side);

  const json& covered = dumps[1]["board"];
  EXPECT_FALSE(DrawnOn(covered["floorBelow"], mid, mid)) << "covered on top and on every side the camera sees";
  EXPECT_GE(HiddenCount(covered["floorBelow"]), (c.side - 2) * (c.side - 2));
  for (int column = 0; column < c.side; ++column)
    EXPECT_TRUE(DrawnOn(covered["floorBelow"], column, 0)) << "the front row's faces are seen, column " << column;
  EXPECT_TRUE(DrawnOn(covered["floorBelow"], last, last)) << "nothing on top";
  EXPECT_TRUE(DrawnOn(covered["firsFloor"], mid, mid)) << "its top is open";
  EXPECT_EQ(HiddenCount(covered["firsFloor"]), 0);

  const json& stacked = dumps[2]["board"];
  EXPECT_FALSE(DrawnOn(stacked["firsFloor"], mid, mid)) << "under the next floor's middle cube";
  EXPECT_TRUE(DrawnOn(stacked["firsFloor"], mid, mid - 1)) << "its front face shows below the next floor";
  EXPECT_TRUE(DrawnOn(stacked["secondFloor"], mid, mid)) << "the top floor's cubes are seen from above";

  if (!c.hasAxe) return;
  EXPECT_FALSE(DrawnOn(stacked["floorBelow"], mid, last - 1));
  const json& struck = dumps[3]["board"];
  EXPECT_EQ(CubeOn(struck["firsFloor"], mid, last - 1), nullptr) << "the axe took the cube";
  EXPECT_TRUE(DrawnOn(struck["floorBelow"], mid, last - 1)) << "the block under the struck cube shows again";
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenCubesSceneTest,
                         testing::Values(SceneCase{"RatingGame", RatingStart("RatingGame"), 9, true},
                                         SceneCase{"RatingGame7x7", RatingStart("RatingGame7x7"), 7, true},
                                         SceneCase{"Russia", LevelStart(), 9, false}),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky

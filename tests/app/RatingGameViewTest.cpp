#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CameraWidthFit.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

// How a laid cube shows through the scene's camera, in screen pixels.
struct CubeOnScreen {
  float width = 0;        // of its front top edge
  float side = 0;         // height of its front face
  float top = 0;          // height of its top face
  float behindShift = 0;  // from its bottom front edge up to that of a cube one row behind
  float onTopShift = 0;   // from its bottom front edge up to that of a cube on top of it
};

CubeOnScreen Measure(const Camera& camera, const Transform& cube) {
  const Vector3 p = cube.position();
  const Vector3 half = cube.lossyScale() * 0.5f;
  auto at = [&](float x, float y, float z) { return camera.WorldToScreenPoint(p + Vector3(x, y, z) * half); };
  CubeOnScreen m;
  m.width = at(1, 1, -1).x - at(-1, 1, -1).x;
  m.side = at(0, 1, -1).y - at(0, -1, -1).y;
  m.top = at(0, 1, 1).y - at(0, 1, -1).y;
  m.behindShift = at(0, -1, 1).y - at(0, -1, -1).y;
  m.onTopShift = m.side;
  return m;
}

struct ViewCase {
  const char* scene;
  int countBlock;
  int width, height;
};

class RatingGameViewTest : public testutil::InProcessGameTest, public testing::WithParamInterface<ViewCase> {};

// A cube anywhere on the board reads as a cube, not a column: its front face is no taller than wide, its top face
// makes most of its height on screen, and a cube one row behind stands clearly apart from where one on top would.
// The board, the cubes of its back row and the tray fit between the top bar and the power-up bar.
TEST_P(RatingGameViewTest, CubesReadAsCubesAndTheBoardFitsTheScreen) {
  const ViewCase c = GetParam();
  options_.width = c.width;
  options_.height = c.height;
  const int last = c.countBlock - 1, middle = c.countBlock / 2;
  const std::vector<std::pair<int, int>> cells = {{0, last}, {middle, last}, {last, last}, {0, 0}, {middle, 0}};
  std::string script = std::string("set bool isTutorial true\nstart ") + c.scene + "\nframes 2\n";
  for (const auto& [column, row] : cells)
    script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n";
  script += "wait 1\ndump\n";

  std::vector<CubeOnScreen> cubes;
  std::vector<Vector3> outline;  // board corners, the tops of the back row's cubes, the slots' corners
  float tutorialBarBottom = 0;   // the tutorial's bar, taller than the top bar, shows over the same board
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream in(script);
    const int result = runner.Run(in);
    const Camera* camera = Camera::main.get();
    const Board* board = Board::Instance.get();
    const FigureSpawner* spawner = FigureSpawner::Instance.get();
    if (!camera || !board || !spawner) return 1;
    for (const RectTransform* place : Engine::Current().FindObjectsOfType<RectTransform>(true))
      if (place->gameObject().name == "TutorialBar") tutorialBarBottom = place->screenRect().y;
    for (const PlacedCube& placed : board->firstFloor)
      if (const GameObject* cube = placed.objectCube.get()) {
        cubes.push_back(Measure(*camera, cube->transform()));
        const Vector3 top = cube->transform().position() + Vector3(0, cube->transform().lossyScale().y / 2, 0.5f);
        outline.push_back(camera->WorldToScreenPoint(top));
      }
    const Vector3 front = board->CellCentre(0, 0), back = board->CellCentre(last, last);
    for (const float x : {front.x - 0.5f, back.x + 0.5f})
      for (const float z : {front.z - 0.5f, back.z + 0.5f}) outline.push_back(camera->WorldToScreenPoint({x, front.y, z}));
    for (const Ref<GameObject>& slot : spawner->parentFigure) {
      if (!slot) continue;
      const Vector3 centre = slot->transform().position();
      for (const float dx : {-1.3f, 1.3f})
        for (const float dz : {-1.2f, 1.2f}) outline.push_back(camera->WorldToScreenPoint(centre + Vector3(dx, 0, dz)));
    }
    return result;
  });
  ASSERT_EQ(code, 0) << err_.str();
  ASSERT_EQ(cubes.size(), cells.size());
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    const CubeOnScreen& m = cubes[i];
    SCOPED_TRACE("the cube at " + std::to_string(cells[i].first) + " " + std::to_string(cells[i].second));
    const float height = m.side + m.top;
    EXPECT_GE(m.width, m.side) << "its front face is taller than wide";
    EXPECT_GE(m.top, 0.5f * height) << "its top face is a sliver";
    EXPECT_GE(std::abs(m.behindShift - m.onTopShift), 0.15f * height)
        << "a cube one row behind shows where a cube on top would (" << m.behindShift << " against " << m.onTopShift
        << " pixels)";
  }

  const nlohmann::json ui = Dumps().back().at("ui");
  const float barBottom = std::min(ui.at("TopBar").at("rect").at(1).get<float>(), tutorialBarBottom);
  EXPECT_GT(tutorialBarBottom, 0) << "the tutorial's bar was met";
  const nlohmann::json& button = ui.at("AxePickBtn").at("rect");
  const float buttonsTop = button.at(1).get<float>() + button.at(3).get<float>();
  for (const Vector3& point : outline) {
    SCOPED_TRACE("the point at " + std::to_string(point.x) + " " + std::to_string(point.y));
    EXPECT_GE(point.x, 0);
    EXPECT_LE(point.x, static_cast<float>(c.width));
    EXPECT_LE(point.y, barBottom) << "under the top bar";
    EXPECT_GE(point.y, buttonsTop) << "under the power-up buttons";
  }
}

INSTANTIATE_TEST_SUITE_P(BothBoardsAtPhoneSizes, RatingGameViewTest,
                         testing::Values(ViewCase{"RatingGame", 9, 540, 960}, ViewCase{"RatingGame", 9, 390, 844},
                                         ViewCase{"RatingGame7x7", 7, 540, 960},
                                         ViewCase{"RatingGame7x7", 7, 390, 844}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                           return std::string(info.param.scene) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// A screen narrower than 9:16 widens the view so that what fits across 9:16 still fits; a wider one keeps it.
TEST(CameraWidthFit, WidensTheViewOnlyOnScreensNarrowerThanNineBySixteen) {
  EXPECT_FLOAT_EQ(CameraWidthFit::FieldOfViewFor(26, 9.f / 16), 26);
  EXPECT_FLOAT_EQ(CameraWidthFit::FieldOfViewFor(26, 4.f / 3), 26);
  const float narrow = CameraWidthFit::FieldOfViewFor(26, 390.f / 844);
  const float across = [](float fov, float aspect) { return std::tan(fov * 0.5f * Mathf::Deg2Rad) * aspect; }(narrow, 390.f / 844);
  EXPECT_GT(narrow, 26);
  EXPECT_NEAR(across, std::tan(13 * Mathf::Deg2Rad) * 9 / 16, 1e-5);
  EXPECT_FLOAT_EQ(CameraWidthFit::FieldOfViewFor(26, 0), 26) << "a screen of no size keeps the view";
}

}  // namespace
}  // namespace sky

// Every shipped material set drawn as the game draws cubes, one row of its eight materials per set (the board's
// full-line and floor materials in the last row): each cube must read apart from its neighbours in the row, and each
// set apart from every other set. With SKYLOFT_SCREENSHOT_DIR set the picture is kept as material_sets.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "art/looks/CubeLookLoader.h"
#include "art/meshes/GameMeshes.h"
#include "economy/MaterialCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace sky {
namespace {

constexpr int kWidth = 540, kHeight = 960;
// World units between the centres of neighbouring cubes in a row, so eight columns span 7 x 1.18 =
// 8.26.
constexpr float kSpacing = 1.18f;

struct Average {
  float r = 0, g = 0, b = 0;
  // Sums the channel differences on the 0 to 255 scale, so it runs from 0 to 765: (200, 100, 50)
  // and (190, 110, 54) are 10 + 10 + 4 = 24 apart.
  float DistanceTo(const Average& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The mean colour of a small square around a screen point, and how much it varies (a pattern varies, a plain face
// little).
Average MeanAround(const RgbaImage& image, Vector2 centre, int half) {
  Average mean;
  int count = 0;
  // Both ends are included, so a half of 4 samples 9 x 9 = 81 points. A half below 0 would leave
  // count at 0 for the division.
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      const Color32 c = image.AtScreenPoint(centre + Vector2(dx, dy));
      mean.r += c.r;
      mean.g += c.g;
      mean.b += c.b;
      ++count;
    }
  return {mean.r / count, mean.g / count, mean.b / count};
}

// Sets up the camera and sun, then places cubes on a grid. Place gives the position both for
// adding a cube and, through ScreenOf, for probing it in the picture, so the two cannot drift
// apart. The engine is held by reference and must outlive the gallery.
class MaterialGallery {
 public:
  explicit MaterialGallery(Engine& engine) : engine_(engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 3, -25});
    cam->transform().LookAt({0, -0.4f, 0});
    camera = &cam->AddComponent<Camera>();
    camera->fieldOfView = 42;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.9f, 0.93f, 0.97f, 1);
    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>().intensity = 0.85f;
  }

  // Centres the grid on the origin, row 0 on top. With 9 rows, row 0 lies at y = 4 x 1.3 = 5.2 and
  // row 8 at -5.2; columns 0 and 7 lie at x = -4.13 and 4.13.
  Vector3 Place(int row, int column, int rows) const {
    return {(static_cast<float>(column) - 3.5f) * kSpacing, (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * 1.3f,
            0};
  }
  void AddCube(const std::shared_ptr<Material>& material, Vector3 at, const char* mesh = "Cube") {
    GameObject* cube = engine_.CreateObject("Cube");
    cube->transform().SetPosition(at);
    cube->transform().SetRotation(Euler(28, 38, 0));
    cube->transform().SetLocalScale(Vector3(0.78f));
    cube->AddComponent<MeshFilter>(Mesh::Find(mesh));
    cube->AddComponent<MeshRenderer>(material);
  }
  // The middle of the cube's face turned towards the camera and up.
  Vector2 ScreenOf(Vector3 at) const { return Vector2(camera->WorldToScreenPoint(at + Vector3(0, 0.2f, -0.15f))); }

  Camera* camera = nullptr;

 private:
  Engine& engine_;
};

TEST(MaterialSetsRender, EverySetAndEveryCubeOfASetReadApart) {
  auto renderer = OffscreenRenderer::Create();
  ASSERT_NE(renderer, nullptr) << "no GL ES 3.0 context (run under xvfb-run)";
  // Comes before any AddCube, which looks its mesh up by name.
  art::RegisterGameMeshes();
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kMaterialsFile);
  ASSERT_TRUE(text);
  const Loaded<CubeLookCatalogue> looks = LoadCubeLooks(*text);
  ASSERT_TRUE(looks.clean());
  Engine engine;
  const std::vector<CubeSkin> sets = MakeMaterialSets(looks.value);
  // Without a minimum, an empty list would pass, since the loops below would compare nothing.
  ASSERT_GE(sets.size(), 8u);
  const BoardMaterials board = GameBoardMaterials();

  MaterialGallery gallery(engine);
  const int rows = static_cast<int>(sets.size()) + 1;
  for (std::size_t s = 0; s < sets.size(); ++s) {
    // Materials past the eighth are not drawn. A set with only six would leave two places showing
    // the plain background, and those two would fail the comparison below as alike.
    for (std::size_t m = 0; m < sets[s].materialSets.size() && m < 8; ++m)
      gallery.AddCube(sets[s].materialSets[m].material, gallery.Place(static_cast<int>(s), static_cast<int>(m), rows));
  }
  // The board's materials fill columns 2 to 5, the middle of the last row. They are drawn for the
  // picture only: no colour of this row is measured.
  if (board.fullLine) gallery.AddCube(board.fullLine, gallery.Place(rows - 1, 2, rows), "CubeLine");
  if (board.fullLine) gallery.AddCube(board.fullLine, gallery.Place(rows - 1, 3, rows), "CubeLine");
  if (board.floor) gallery.AddCube(board.floor, gallery.Place(rows - 1, 4, rows), "FloorBlock");
  if (board.floor) gallery.AddCube(board.floor, gallery.Place(rows - 1, 5, rows), "FloorBlock");

  const RgbaImage image = renderer->Render(engine, kWidth, kHeight);
  EXPECT_EQ(renderer->stats().glErrors, 0u);

  std::vector<std::vector<Average>> rowColours(sets.size());
  for (std::size_t s = 0; s < sets.size(); ++s) {
    for (int m = 0; m < 8; ++m)
      rowColours[s].push_back(MeanAround(image, gallery.ScreenOf(gallery.Place(static_cast<int>(s), m, rows)), 4));
  }
  for (std::size_t s = 0; s < sets.size(); ++s) {
    SCOPED_TRACE("set " + std::to_string(sets[s].idSet));
    // Compares all 28 pairs of the row, not just adjacent cubes; a distance of exactly 24 fails.
    for (int a = 0; a < 8; ++a)
      for (int b = a + 1; b < 8; ++b) EXPECT_GT(rowColours[s][a].DistanceTo(rowColours[s][b]), 24) << a + 1 << " vs " << b + 1;
  }
  // Sets are compared column by column, and the eight distances must total more than 240, an
  // average of 30. One shared colour is allowed if the others make up for it: seven columns at 35
  // and one at 0 give 245.
  for (std::size_t s = 0; s < sets.size(); ++s)
    for (std::size_t t = s + 1; t < sets.size(); ++t) {
      float difference = 0;
      for (int m = 0; m < 8; ++m) difference += rowColours[s][m].DistanceTo(rowColours[t][m]);
      EXPECT_GT(difference, 8 * 30) << "sets " << sets[s].idSet << " and " << sets[t].idSet << " look alike";
    }
  // The colour checks above do not end the test when they fail, so the picture is written for a
  // failing set too.
  if (const char* dir = std::getenv("SKYLOFT_SCREENSHOT_DIR")) {
    EXPECT_TRUE(WritePng(image, (std::filesystem::path(dir) / "material_sets.png").string()));
  }
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "art/meshes/GameMeshes.h"
#include "tests/sdl/render/BoardScene.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/OccludingSphere.h"
#include "platform/render/Texture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky {
namespace {

constexpr int kWidth = 270, kHeight = 480;
const Color kBackground{0.2f, 0.3f, 0.4f, 1};

// Runs from 0 to 765. kBackground comes to about 230, the number to keep in mind for the ink
// limits below.
int Brightness(Color32 c) { return c.r + c.g + c.b; }

// Whether every channel of c lies between those of a and b (inclusive, with a little rounding slack).
bool Between(Color32 c, Color32 a, Color32 b) {
  // Takes the ends in either order. For ends 90 and 255 it accepts 88 to 257.
  auto in = [](int v, int x, int y) { return v >= std::min(x, y) - 2 && v <= std::max(x, y) + 2; };
  return in(c.r, a.r, b.r) && in(c.g, a.g, b.g) && in(c.b, a.b, b.b);
}

::testing::AssertionResult Near(Color32 c, Color expected, int tolerance = 2) {
  // Expected colours are given from 0 to 1 and compared in pixel steps: 0.2 becomes 51, and a
  // tolerance of 2 accepts 49 to 53. Alpha is not compared.
  auto channel = [](float f) { return static_cast<int>(std::lround(f * 255)); };
  if (std::abs(c.r - channel(expected.r)) <= tolerance && std::abs(c.g - channel(expected.g)) <= tolerance &&
      std::abs(c.b - channel(expected.b)) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// A camera above and in front of the origin looking down at it, a sun from above and slightly behind the
// camera's right, and a plain background.
class RenderTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once for each suite, and UiRenderTest inherits it. The renderer is thus
  // made again for that suite, and the meshes are registered a second time in the same process.
  static void SetUpTestSuite() {
    // Kept as a raw pointer so that TearDownTestSuite decides when it dies, not the destruction of
    // statics at process exit.
    renderer = OffscreenRenderer::Create().release();
    art::RegisterGameMeshes();
  }
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
  }

  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so tests can use the renderer without checking
    // it again.
    ASSERT_NE(renderer, nullptr) << "no GL ES 3.0 context (run under xvfb-run)";
    // Projection depends on the screen size, and some tests project a point before their first
    // render, so the size is set here.
    Screen::SetResolution(kWidth, kHeight);
    GameObject* cam = NewObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 4, -6});
    cam->transform().LookAt({0, 0, 0});
    camera = &cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    GameObject* sun = NewObject("Sun");
    sun->transform().SetRotation(Euler(60, -30, 0));  // shines down, with the camera-facing side in shade
    sun->AddComponent<Light>().intensity = 0.9f;
    red = std::make_shared<Material>("Red", Color(0.9f, 0.2f, 0.15f));
    blue = std::make_shared<Material>("Blue", Color(0.15f, 0.35f, 0.9f));
  }

  // Needs the mesh to be registered under this name. The renderer is returned so that a test can
  // switch it off, reach its object or change its material.
  MeshRenderer& Add(const char* mesh, std::shared_ptr<Material> material, Vector3 position, Vector3 scale = Vector3(1)) {
    GameObject* o = NewObject(mesh);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>(Mesh::Find(mesh));
    return o->AddComponent<MeshRenderer>(std::move(material));
  }

  RgbaImage Render() {
    RgbaImage image = renderer->Render(engine, kWidth, kHeight);
    // EXPECT and not ASSERT: a fatal assertion cannot be used in a function that returns a value,
    // and the image is still worth checking.
    EXPECT_EQ(renderer->stats().glErrors, 0u);
    return image;
  }
  Vector2 ScreenOf(Vector3 world) const { return Vector2(camera->WorldToScreenPoint(world)); }

  static OffscreenRenderer* renderer;
  Engine engine;
  Camera* camera = nullptr;
  std::shared_ptr<Material> red, blue;
};

OffscreenRenderer* RenderTest::renderer = nullptr;

TEST_F(RenderTest, EmptyPlacesShowTheBackground) {
  Add("Cube", red, {0, 0, 0});
  const RgbaImage image = Render();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_TRUE(Near(image.At(2, 2), kBackground));
  EXPECT_TRUE(Near(image.At(kWidth - 3, kHeight - 3), kBackground));
  // The centre of the cube's top face. The wide tolerance makes this check stricter, as it is
  // negated: some channel has to be more than 10 away from the background.
  EXPECT_FALSE(Near(image.AtScreenPoint(ScreenOf({0, 0.5f, 0})), kBackground, 10));
}

TEST_F(RenderTest, SkyGradientRunsFromBottomToTopColour) {
  camera->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::Current().skyMode = SkyMode::Gradient;
  RenderSettings::Current().skyTop = {0.1f, 0.2f, 0.8f, 1};
  RenderSettings::Current().skyBottom = {0.9f, 0.9f, 0.7f, 1};
  const RgbaImage image = Render();
  // At counts rows from the top of the image, so row 0 shows the top colour. AtScreenPoint takes
  // points measured from the bottom left, as the projection gives them.
  EXPECT_TRUE(Near(image.At(kWidth / 2, 0), RenderSettings::Current().skyTop, 4));
  EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight - 1), RenderSettings::Current().skyBottom, 4));
}

// The gradient is painted after the opaque surfaces, where nothing was drawn: surfaces stay in front of it, and a
// transparent surface against the sky blends over the sky's colour.
TEST_F(RenderTest, GradientSkyStaysBehindSurfacesAndUnderTransparentOnes) {
  Add("Cube", red, {0, 0, 0});
  auto glass = std::make_shared<Material>("Glass", Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  glass->unlit = true;
  Add("Cube", glass, {1.2f, 1.8f, 0}, Vector3(0.6f));
  const Vector2 cubeProbe = ScreenOf({0, 0.5f, 0}), glassProbe = ScreenOf({1.2f, 1.8f, 0});
  const RgbaImage solid = Render();
  camera->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::Current().skyMode = SkyMode::Gradient;
  RenderSettings::Current().skyTop = {0.1f, 0.2f, 0.8f, 1};
  RenderSettings::Current().skyBottom = {0.1f, 0.2f, 0.8f, 1};
  const RgbaImage sky = Render();
  EXPECT_EQ(sky.AtScreenPoint(cubeProbe).r, solid.AtScreenPoint(cubeProbe).r);
  EXPECT_TRUE(Near(sky.At(2, 2), RenderSettings::Current().skyTop, 4));
  // Half white over the sky's blue, not over the solid background or an uncleared target.
  EXPECT_TRUE(Near(sky.AtScreenPoint(glassProbe), Color(0.55f, 0.6f, 0.9f), 6));
}

// Fog fades a surface towards the fog's colour between its start and end distance, its glow included.
TEST_F(RenderTest, FogHidesWhatLiesPastItsEndAndLeavesWhatIsBeforeItsStart) {
  const float distance = glm::length(camera->transform().position());  // to the cube's centre
  struct Case {
    const char* name;
    float start, end;
    bool fogColoured;
  } cases[] = {{"past the end", 1, distance - 2, true}, {"before the start", distance + 2, distance + 10, false}};
  auto glowing = std::make_shared<Material>("Glowing", Color(0.9f, 0.2f, 0.15f));
  glowing->emission = Color(0.5f, 0.5f, 0);
  Add("Cube", glowing, {0, 0, 0});
  const Vector2 probe = ScreenOf({0, 0.5f, 0});
  RenderSettings::Current().fog = false;
  const Color32 clear = Render().AtScreenPoint(probe);
  const Color fogColor{0.3f, 0.8f, 0.3f, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = fogColor;
    RenderSettings::Current().fogStart = c.start;
    RenderSettings::Current().fogEnd = c.end;
    const Color32 seen = Render().AtScreenPoint(probe);
    if (c.fogColoured)
      EXPECT_TRUE(Near(seen, fogColor, 3));
    else
      EXPECT_TRUE(Near(seen, Color(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f), 1));
  }
  RenderSettings::Current().fog = false;
}

TEST_F(RenderTest, LitTopFaceIsBrighterThanTheShadedFrontFace) {
  Add("Cube", red, {0, 0, 0});
  const RgbaImage image = Render();
  // The cube reaches from -0.5 to 0.5 on each axis: y = 0.5 is the top face, and z = -0.5 the one
  // turned to the camera, which stands at z = -6.
  const Color32 top = image.AtScreenPoint(ScreenOf({0, 0.5f, 0}));
  const Color32 front = image.AtScreenPoint(ScreenOf({0, 0, -0.5f}));
  EXPECT_GT(Brightness(top), Brightness(front) + 30);
  EXPECT_GT(top.r, top.b);  // still the red material
}

TEST_F(RenderTest, TransparentMarkerBlendsOverTheCubeBehindIt) {
  Add("Cube", blue, {0, 0, 0});
  const Vector2 probe = ScreenOf({0, 0.5f, 0});
  // The same scene is rendered twice, so the cube's lit colour is measured and need not be worked
  // out from the light.
  const Color32 cubeAlone = Render().AtScreenPoint(probe);

  auto marker = std::make_shared<Material>("Marker", Color(1, 1, 0.2f, 0.5f));
  marker->transparent = true;
  marker->unlit = true;
  Add("Marker", marker, {0, 0.6f, 0});
  const Color32 blended = Render().AtScreenPoint(probe);
  // The marker's colour in pixel values (0.2 x 255 = 51). It is unlit, so no shading changes it.
  const Color32 markerColor{255, 255, 51, 255};
  EXPECT_TRUE(Between(blended, cubeAlone, markerColor));
  // At half opacity the result must lie well away from both ends: 60 above the cube alone shows
  // that the marker was drawn, 60 below its own colour that it was not drawn opaque.
  EXPECT_GT(Brightness(blended), Brightness(cubeAlone) + 60);
  EXPECT_LT(Brightness(blended), Brightness(markerColor) - 60);
  EXPECT_EQ(renderer->stats().transparentInstances, 1);
}

TEST_F(RenderTest, IdenticalMeshesAreDrawnInstanced) {
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      Add("Cube", (x + z) % 2 ? red : blue, {x - 4.f, 0, z - 4.f}, Vector3(0.9f));
      Add("FloorBlock", blue, {x - 4.f, -1, z - 4.f});
    }
  // Renderers with their own material copies still share the draw of their look.
  Add("Cube", red, {0, 1, 0}).material().color = Color(0, 1, 0);
  Render();
  EXPECT_EQ(renderer->stats().meshInstances + renderer->stats().culledInstances, 9 * 9 * 2 + 1);
  EXPECT_EQ(renderer->stats().meshBatches, 2);
}

// Surfaces of different textures and shading switches share the draw of their mesh: each instance carries its own.
TEST_F(RenderTest, SurfacesOfDifferentTexturesShareTheirMeshsDraw) {
  auto striped = std::make_shared<Texture>("StripedForTest", 8, 8, Color32{255, 255, 255, 255});
  for (int x = 0; x < 8; ++x) striped->SetPixel(x, 0, Color32{0, 0, 0, 255});
  Texture::Register(striped);
  auto textured = std::make_shared<Material>("Textured", Color(1, 1, 1));
  textured->textureName = "StripedForTest";
  auto glowing = std::make_shared<Material>("Glowing", Color(0.2f, 0.9f, 0.2f));
  glowing->unlit = true;
  Add("Cube", red, {-1.5f, 0, 0});
  Add("Cube", textured, {0, 0, 0});
  Add("Cube", glowing, {1.5f, 0, 0});
  const RgbaImage image = Render();
  EXPECT_EQ(renderer->stats().meshBatches, 1);
  EXPECT_GT(image.AtScreenPoint(ScreenOf({-1.5f, 0.5f, 0})).r, 150);
  EXPECT_GT(image.AtScreenPoint(ScreenOf({1.5f, 0, -0.5f})).g, 200) << "unlit: full colour on the shaded side";
  EXPECT_GT(Brightness(image.AtScreenPoint(ScreenOf({0, 0.5f, 0}))), 120) << "the texture's white";
  Texture::Unregister("StripedForTest");
}

// Different small meshes share one draw over a merged buffer; each instance still shows only its own mesh: the
// picture of all of them together is, pixel for pixel, the pictures of each drawn alone laid over the background.
TEST_F(RenderTest, DifferentSmallMeshesShareADrawAndEachShowsOnlyItself) {
  auto green = std::make_shared<Material>("Green", Color(0.2f, 0.8f, 0.3f));
  std::vector<MeshRenderer*> parts{&Add("Cone", green, {-2.2f, 0, 0}),
                                   &Add("Cylinder", red, {-0.7f, 0, 0}, Vector3(0.6f)),
                                   &Add("Cube", blue, {0.7f, 0, 0}, Vector3(0.8f)),
                                   &Add("Marker", green, {2.2f, 0, 0})};
  const RgbaImage together = Render();
  EXPECT_EQ(renderer->stats().meshBatches, 1);
  std::vector<RgbaImage> alone;
  for (MeshRenderer* shown : parts) {
    for (MeshRenderer* part : parts) part->SetEnabled(part == shown);
    alone.push_back(Render());
  }
  for (MeshRenderer* part : parts) part->SetEnabled(false);
  const RgbaImage empty = Render();
  auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  int wrong = 0, drawn = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color32 expected = empty.At(x, y);
      for (const RgbaImage& image : alone)
        if (!same(image.At(x, y), empty.At(x, y))) {
          expected = image.At(x, y);
          ++drawn;
        }
      if (!same(together.At(x, y), expected)) ++wrong;
    }
  EXPECT_GT(drawn, 4000);
  EXPECT_EQ(wrong, 0);
}

// A mesh whose geometry changes is drawn anew in the merged buffer it shares with another.
TEST_F(RenderTest, AMergedMeshShowsItsNewGeometry) {
  auto moving = std::make_shared<Mesh>("MovingForTest");
  const std::shared_ptr<Mesh> cube = Mesh::Find("Cube");
  moving->SetGeometry(cube->vertices(), cube->indices());
  GameObject* o = NewObject("Moving");
  o->AddComponent<MeshFilter>(moving);
  o->AddComponent<MeshRenderer>(red);
  Add("Cone", blue, {-2, 0, 0});
  const Vector2 before = ScreenOf({0, 0.5f, 0}), after = ScreenOf({1.5f, 0.5f, 0});
  RgbaImage image = Render();
  ASSERT_EQ(renderer->stats().meshBatches, 1);
  EXPECT_GT(image.AtScreenPoint(before).r, 120);
  EXPECT_TRUE(Near(image.AtScreenPoint(after), kBackground));

  std::vector<MeshVertex> shifted = cube->vertices();
  for (MeshVertex& v : shifted) v.position.x += 1.5f;
  moving->SetGeometry(shifted, cube->indices());
  image = Render();
  EXPECT_EQ(renderer->stats().meshBatches, 1);
  EXPECT_TRUE(Near(image.AtScreenPoint(before), kBackground));
  EXPECT_GT(image.AtScreenPoint(after).r, 120);
}

// Transparent surfaces of different meshes merged into one draw still blend back to front, whichever mesh is nearer.
TEST_F(RenderTest, MergedTransparentSurfacesBlendBackToFront) {
  auto seeThrough = [](const char* name, Color c) {
    auto m = std::make_shared<Material>(name, c);
    m->transparent = true;
    m->unlit = true;
    return m;
  };
  const auto nearRed = seeThrough("NearRed", Color(1, 0, 0, 0.5f));
  const auto farBlue = seeThrough("FarBlue", Color(0, 0, 1, 0.5f));
  for (const bool cubeNearer : {true, false}) {
    SCOPED_TRACE(cubeNearer ? "the cube nearer" : "the ball nearer");
    std::vector<GameObject*> made;
    made.push_back(&Add("Cube", cubeNearer ? nearRed : farBlue, {0, 0, 0}).gameObject());
    // Behind the cube's top, or before it on the line of sight from the camera.
    if (cubeNearer)
      made.push_back(&Add("Sphere", farBlue, {0, 0, 3}, Vector3(3)).gameObject());
    else
      made.push_back(&Add("Sphere", nearRed, {0, 2.25f, -3}, Vector3(1.2f)).gameObject());
    const Color32 seen = Render().AtScreenPoint(ScreenOf({0, 0.5f, 0}));
    EXPECT_EQ(renderer->stats().meshBatches, 1);
    EXPECT_EQ(renderer->stats().transparentInstances, 2);
    // Red over (blue over the background): red counts half, blue a quarter.
    const Color expected(0.5f + 0.25f * kBackground.r, 0.25f * kBackground.g, 0.25f + 0.25f * kBackground.b);
    EXPECT_TRUE(Near(seen, expected, 3));
    for (GameObject* o : made) o->SetActive(false);
  }
}

// What cannot be seen is not drawn: behind the camera, beside the view, or wholly behind an occluding ball; what
// peeks out past the ball's rim is drawn.
TEST_F(RenderTest, SurfacesOutOfSightAreCulled) {
  GameObject* ball = NewObject("Ball");
  ball->transform().SetPosition({0, 0, 0});
  ball->transform().SetLocalScale(Vector3(3));
  ball->AddComponent<MeshFilter>(Mesh::Find("Sphere"));
  ball->AddComponent<MeshRenderer>(blue);
  ball->AddComponent<OccludingSphere>(0.5f);
  Add("Cube", red, {0, 6, -12});                     // behind the camera
  Add("Cube", red, {40, 0, 0});                      // far beside the view
  Add("Cube", red, {0, -0.5f, 3}, Vector3(0.5f));    // behind the ball, seen from the camera
  Add("Cube", red, {2.2f, 0, 0}, Vector3(0.5f));     // beside the ball
  const RgbaImage image = Render();
  EXPECT_EQ(renderer->stats().meshInstances, 2);
  EXPECT_EQ(renderer->stats().culledInstances, 3);
  EXPECT_GT(image.AtScreenPoint(ScreenOf({2.2f, 0, -0.25f})).r, 120);
}

// A round mesh is culled by the ball that holds its vertices, not by its box: a ball behind the occluder whose box's
// corners would reach past the occluder's rim is still not drawn.
TEST_F(RenderTest, RoundMeshesBehindAnOccluderAreCulledByTheirOwnBall) {
  GameObject* ball = NewObject("Ball");
  ball->transform().SetLocalScale(Vector3(3));
  ball->AddComponent<MeshFilter>(Mesh::Find("Sphere"));
  ball->AddComponent<MeshRenderer>(blue);
  ball->AddComponent<OccludingSphere>(0.5f);
  const Vector3 awayFromCamera = glm::normalize(Vector3(0, 0, 0) - camera->transform().position());
  Add("Sphere", red, awayFromCamera * 3.f, Vector3(3.4f));
  Render();
  EXPECT_EQ(renderer->stats().meshInstances, 1);
  EXPECT_EQ(renderer->stats().culledInstances, 1);
}

TEST_F(RenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
  // Covers two ways to hide a renderer: switching off its object, and disabling the component on
  // an active object.
  MeshRenderer& hidden = Add("Cube", red, {0, 0, 0});
  hidden.gameObject().SetActive(false);
  Add("Cube", red, {1, 0, 0}).SetEnabled(false);
  const RgbaImage image = Render();
  EXPECT_EQ(renderer->stats().meshInstances, 0);
  EXPECT_TRUE(Near(image.AtScreenPoint(ScreenOf({0, 0.5f, 0})), kBackground));
}

TEST_F(RenderTest, ParticlesAreDrawnAsBillboards) {
  GameObject* burst = NewObject("Burst");
  auto& particles = burst->AddComponent<ParticleSystem>();
  // With no speed and no radius the particles stay at the origin, where the pixel is read. The
  // short Simulate step below leaves them alive.
  particles.startSpeed = 0;
  particles.startSize = 0.6f;
  particles.startColor = Color(1, 1, 1, 1);
  particles.shapeRadius = 0;
  particles.Emit(5);
  particles.Simulate(0.01f);
  ASSERT_GT(particles.particleCount(), 0);
  const RgbaImage image = Render();
  EXPECT_EQ(renderer->stats().particles, particles.particleCount());
  EXPECT_GT(Brightness(image.AtScreenPoint(ScreenOf({0, 0, 0}))), 600);
}

class UiRenderTest : public RenderTest {
 protected:
  // The method hides the component class of the same name, hence the sky:: below.
  GameObject* Canvas() {
    GameObject* o = NewObject("Canvas");
    o->AddComponent<RectTransform>();
    o->AddComponent<sky::Canvas>();
    return o;
  }
  // A rectangle of the reference 1080 x 1920 canvas, lower-left corner at `corner`.
  GameObject* Rect(const char* name, GameObject* parent, Vector2 corner, Vector2 size) {
    // The corner is counted from the parent's lower-left corner, so for a child of another
    // rectangle it is not a canvas position.
    GameObject* o = NewObject(name, &parent->transform());
    auto& rt = o->AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = corner;
    rt.sizeDelta = size;
    return o;
  }
  // Screen point of a canvas point (the canvas is the screen scaled by kWidth / 1080).
  static Vector2 OnScreen(Vector2 canvasPoint) { return canvasPoint * (static_cast<float>(kWidth) / 1080.f); }
};

TEST_F(UiRenderTest, TextInkAppearsInsideItsRectangleOnly) {
  GameObject* canvas = Canvas();
  auto& text = Rect("Title", canvas, {140, 1400}, {800, 300})->AddComponent<Text>();
  text.text = "HHHH";
  text.fontSize = 200;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::Black();
  const RgbaImage image = Render();
  int ink = 0;
  // One probe for each pixel of the rectangle, 200 x 75 in all. The limit of 60 is far below the
  // background's 230, so only nearly black pixels count.
  for (float x = 140; x < 940; x += 4)
    for (float y = 1400; y < 1700; y += 4) ink += Brightness(image.AtScreenPoint(OnScreen({x, y}))) < 60;
  EXPECT_GT(ink, 100);
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({100, 1200})), kBackground));  // outside the text
  // 1705 is just 5 units, little more than a pixel, above the rectangle's top edge at 1700.
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({540, 1395 + 310})), kBackground));
}

TEST_F(UiRenderTest, ButtonShowsItsImageWithItsLabelOnTop) {
  GameObject* canvas = Canvas();
  GameObject* button = Rect("Play", canvas, {240, 300}, {600, 200});
  button->AddComponent<Image>().color = Color(0.2f, 0.8f, 0.3f);
  button->AddComponent<Button>();
  // A child of the button, so corner {0, 0} is the button's own corner and the label covers it
  // exactly.
  auto& label = Rect("Label", button, {0, 0}, {600, 200})->AddComponent<Text>();
  label.text = "PLAY";
  label.fontSize = 120;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color::White();
  const RgbaImage image = Render();
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({260, 320})), Color(0.2f, 0.8f, 0.3f), 3));  // a corner of the button
  int white = 0;
  // Only near-white pixels pass 700; the button's green adds up to about 332, so the count comes
  // from the label and shows that it lies on top.
  for (float x = 240; x < 840; x += 4)
    for (float y = 300; y < 500; y += 4) white += Brightness(image.AtScreenPoint(OnScreen({x, y}))) > 700;
  EXPECT_GT(white, 50);
  EXPECT_LE(renderer->stats().drawCalls, 3);  // the button's image and its label text
}

// A camera drawn over the UI shows what it sees inside its rect, in front of the panel there, and nothing outside it.
TEST_F(UiRenderTest, ACameraDrawnOverTheUiShowsItsViewInItsRectInFrontOfThePanel) {
  GameObject* canvas = Canvas();
  Rect("Panel", canvas, {0, 0}, {1080, 1920})->AddComponent<Image>().color = Color::White();
  Add("Cube", red, {100, 0, 0});  // far out of the main camera's sight
  GameObject* eye = NewObject("Showcase");
  eye->transform().SetPosition({100, 0, -3});
  eye->transform().LookAt({100, 0, 0});
  auto& over = eye->AddComponent<Camera>();
  over.drawOverUi = true;
  over.clearFlags = CameraClearFlags::Depth;
  over.rect = Vector4(0.5f, 0.5f, 0.5f, 0.25f);
  Camera::RefreshMain();
  ASSERT_EQ(Camera::main.get(), camera);
  const RgbaImage image = Render();
  const Color32 inside = image.AtScreenPoint({kWidth * 0.75f, kHeight * 0.625f});
  EXPECT_GT(inside.r, 2 * inside.g) << "the cube shows in the rect over the white panel";
  EXPECT_TRUE(Near(image.AtScreenPoint({kWidth * 0.52f, kHeight * 0.52f}), Color::White())) << "the rect's panel";
  EXPECT_TRUE(Near(image.AtScreenPoint({kWidth * 0.25f, kHeight * 0.625f}), Color::White())) << "outside the rect";
}

TEST_F(UiRenderTest, MaskedContentIsClippedToItsViewport) {
  GameObject* canvas = Canvas();
  GameObject* viewport = Rect("Viewport", canvas, {200, 200}, {400, 400});
  viewport->AddComponent<RectMask2D>();
  // The content starts 100 units left of and below the viewport, so it spans 100 to 900 on the
  // canvas while the viewport spans 200 to 600. The probes at x = 150 and y = 650 lie inside the
  // content but outside the viewport, so clipping alone explains background there.
  Rect("Content", viewport, {-100, -100}, {800, 800})->AddComponent<Image>().color = Color(1, 1, 0);
  const RgbaImage image = Render();
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({400, 400})), Color(1, 1, 0)));
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({150, 400})), kBackground));  // content beyond the viewport
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({400, 650})), kBackground));
}

// Pictures of different textures, texts and a masked list share the atlas: the whole panel is one draw, and the
// list is still cut at its viewport's pixels, as a scissor box would cut it.
TEST_F(UiRenderTest, APanelOfPicturesTextsAndAMaskedListIsOneDraw) {
  for (const char* name : {"PanelPictureA", "PanelPictureB"})
    Texture::Register(std::make_shared<Texture>(name, 16, 16, Color32{255, 255, 255, 255}));
  GameObject* canvas = Canvas();
  Rect("Back", canvas, {100, 100}, {880, 1700})->AddComponent<Image>().color = Color(0.2f, 0.3f, 0.5f);
  auto& a = Rect("A", canvas, {150, 1500}, {200, 200})->AddComponent<Image>();
  a.sprite = "PanelPictureA";
  a.color = Color(1, 0, 0);
  auto& title = Rect("Title", canvas, {400, 1500}, {500, 200})->AddComponent<Text>();
  title.text = "Panel";
  title.fontSize = 120;
  title.color = Color::White();
  auto& b = Rect("B", canvas, {150, 1250}, {200, 200})->AddComponent<Image>();
  b.sprite = "PanelPictureB";
  b.color = Color(0, 1, 0);
  GameObject* viewport = Rect("Viewport", canvas, {203, 203}, {401, 401});
  viewport->AddComponent<RectMask2D>();
  Rect("Row", viewport, {-100, -100}, {800, 800})->AddComponent<Image>().color = Color(1, 1, 0);
  auto& label = Rect("Label", viewport, {0, 100}, {400, 200})->AddComponent<Text>();
  label.text = "Row label that runs past the viewport";
  label.fontSize = 80;
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  label.color = Color::Black();
  const RgbaImage image = Render();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({250, 1600})), Color(1, 0, 0), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint(OnScreen({250, 1350})), Color(0, 1, 0), 3));
  // The viewport's edges, rounded out to whole pixels: the last columns and rows inside are the row's, the next ones not.
  const float scale = static_cast<float>(kWidth) / 1080.f;
  const int left = static_cast<int>(std::floor(203 * scale)), right = static_cast<int>(std::ceil(604 * scale));
  const int bottom = static_cast<int>(std::floor(203 * scale)), top = static_cast<int>(std::ceil(604 * scale));
  const float middle = 400 * scale;
  EXPECT_TRUE(Near(image.AtScreenPoint({left + 0.5f, middle - 30}), Color(1, 1, 0), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint({left - 0.5f, middle - 30}), Color(0.2f, 0.3f, 0.5f), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint({right - 0.5f, middle - 30}), Color(1, 1, 0), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint({right + 0.5f, middle - 30}), Color(0.2f, 0.3f, 0.5f), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint({middle, bottom + 0.5f}), Color(1, 1, 0), 3));
  EXPECT_TRUE(Near(image.AtScreenPoint({middle, top + 0.5f}), Color(0.2f, 0.3f, 0.5f), 3));
  int inkBeyond = 0;  // the label's text past the viewport's right edge is cut
  for (float x = right + 1.f; x < right + 40.f; x += 1)
    for (float y = OnScreen({0, 300}).y; y < OnScreen({0, 500}).y; y += 1) inkBeyond += Brightness(image.AtScreenPoint({x, y})) < 60;
  EXPECT_EQ(inkBeyond, 0);
  for (const char* name : {"PanelPictureA", "PanelPictureB"}) Texture::Unregister(name);
}

// Texts in other scripts come out of their language's font: each line leaves ink in its own band, and
// a line whose glyphs were missing would show nothing at all (the fallback box is not drawn).
TEST_F(UiRenderTest, CyrillicChineseAndArabicTextsShowTheirGlyphs) {
  GameObject* canvas = Canvas();
  struct Line {
    const char* text;
    const char* font;
    float bottom;
  };
  // The lines are 250 units high and start 400 apart, so their bands do not overlap and ink in one
  // cannot count for another.
  const Line lines[] = {{"Здание готово", "Latin", 1500}, {"新的建筑", "CJK", 1100}, {"سلام عليكم", "Arabic", 700}};
  for (const Line& line : lines) {
    auto& text = Rect("Line", canvas, {40, line.bottom}, {1000, 250})->AddComponent<Text>();
    text.text = line.text;
    text.font = line.font;
    text.fontSize = 120;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Black();
  }
  const RgbaImage image = Render();
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    int ink = 0;
    for (float x = 40; x < 1040; x += 4) {
      // The limit is 200 here, against 60 for the large title, because thin strokes are mostly
      // smoothed to grey. It still lies under the background's 230, so an empty band counts
      // nothing.
      for (float y = line.bottom; y < line.bottom + 250; y += 4)
        ink += Brightness(image.AtScreenPoint(OnScreen({x, y}))) < 200;
    }
    EXPECT_GT(ink, 80);
  }
  if (const char* dir = std::getenv("SKYLOFT_SCREENSHOT_DIR")) {
    EXPECT_TRUE(WritePng(image, (std::filesystem::path(dir) / "scripts.png").string()));
  }
}

// The game's look at the default window size: a board of a few hundred renderers in a handful of draws,
// a title and a button. With SKYLOFT_SCREENSHOT_DIR set the picture is kept there to look at.
TEST(BoardSceneRender, ReadsAtTheDefaultWindowSizeInAHandfulOfDraws) {
  auto renderer = OffscreenRenderer::Create();
  ASSERT_NE(renderer, nullptr);
  // Comes before the scene is built, as NewObject adds to the current engine.
  Engine engine;
  test::BoardScene scene;
  scene.Build();
  GameObject* canvas = NewObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<sky::Canvas>();
  GameObject* titleObject = NewObject("Title", &canvas->transform());
  auto& titleRect = titleObject->AddComponent<RectTransform>();
  titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1};
  titleRect.anchoredPosition = {0, -200};
  titleRect.sizeDelta = {1000, 200};
  auto& title = titleObject->AddComponent<Text>();
  title.text = "Skyloft 1 234";
  title.fontSize = 110;
  title.alignment = TextAnchor::MiddleCenter;
  GameObject* button = NewObject("Play", &canvas->transform());
  auto& buttonRect = button->AddComponent<RectTransform>();
  buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 0};
  buttonRect.anchoredPosition = {0, 220};
  buttonRect.sizeDelta = {560, 180};
  button->AddComponent<Image>().color = Color(0.96f, 0.55f, 0.2f);
  button->AddComponent<Button>();
  GameObject* labelObject = NewObject("Label", &button->transform());
  // Fills the button whatever its size, so the centred label needs no position of its own.
  labelObject->AddComponent<RectTransform>().StretchToParent();
  auto& label = labelObject->AddComponent<Text>();
  label.text = "PLAY";
  label.fontSize = 90;
  label.alignment = TextAnchor::MiddleCenter;

  const RgbaImage image = renderer->Render(engine, 540, 960);
  EXPECT_EQ(renderer->stats().glErrors, 0u);
  // 81 floor blocks, 81 tiles, 9 gold cubes, 29 scattered ones and 8 on the floor above make 208
  // instances even without the markers. Thinning out the pattern in BoardScene can push this below
  // the limit.
  EXPECT_GT(renderer->stats().meshInstances, 200);
  EXPECT_LE(renderer->stats().meshBatches, 8);  // board, floor blocks, cubes, full-line cubes, markers
  EXPECT_LE(renderer->stats().drawCalls, 14);
  if (const char* dir = std::getenv("SKYLOFT_SCREENSHOT_DIR")) {
    EXPECT_TRUE(WritePng(image, (std::filesystem::path(dir) / "board_scene.png").string()));
  }
}

TEST(DesktopScreenshot, WritesAPngOfTheAskedSize) {
  const std::string path = (std::filesystem::temp_directory_path() / "skyloft_render_test.png").string();
  // Removes what an earlier run may have left, so that an old picture cannot pass for a new one.
  std::remove(path.c_str());
  Engine engine;
  DesktopOptions options;
  options.width = 90;
  options.height = 160;
  options.screenshotPath = path;
  options.screenshotFrames = 2;
  ASSERT_EQ(RunDesktop(options), 0);
  // The PNG signature, then the header chunk with the big-endian width and height.
  std::ifstream file(path, std::ios::binary);
  // Enough to reach the size: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width
  // at offset 16 and height at offset 20.
  unsigned char head[24] = {};
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(head), sizeof head));
  // The signature's first byte is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  // The bytes are unsigned, so none is sign-extended when widened for the shift: 0, 0, 0, 90 gives
  // 90.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 90);
  EXPECT_EQ(be32(20), 160);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace sky

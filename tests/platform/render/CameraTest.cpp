/*
 * Checks the camera's conversions between world, viewport and screen, its matrices, and the choice
 * of Camera::main. The expected pixels rest on a screen of 1080 by 1920 unless a test sets another
 * size, with the origin at the bottom left and y going up. The z of a screen or viewport point is
 * the distance along the camera's forward axis. The CameraMain tests build their own cameras,
 * because that choice depends on which ones exist, are enabled and are tagged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

// The tolerance has no default because the values differ in scale: pixels are checked to about a
// hundredth, directions far more tightly.
void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A camera above and behind the board looking down at it, as the game's scenes place theirs.
class CameraFixture : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs, so there is an engine for the new object
  // to live in.
  void SetUp() override {
    GameObject* o = NewObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetPosition({0.5f, 14, -9});
    o->transform().SetEulerAngles({55, 10, 0});
    camera = &o->AddComponent<Camera>();
  }

  Engine engine;
  // Not owned here; it points to a component of an object in the engine above.
  Camera* camera = nullptr;
};

TEST_F(CameraFixture, PointStraightAheadIsTheScreenCentreAtItsDistance) {
  const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 12.5f;
  // The centre of 1080 by 1920 is (540, 960), and the third value is the 12.5 travelled along
  // forward.
  ExpectNear(camera->WorldToScreenPoint(ahead), {540, 960, 12.5f}, 1e-2f);
  ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.5f}, 1e-5f);
}

TEST_F(CameraFixture, RayThroughTheCentreIsTheCameraForward) {
  const Ray ray = camera->ScreenPointToRay({540, 960, 0});
  ExpectNear(ray.direction, camera->transform().forward(), 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(ray.origin, camera->transform().position() + camera->transform().forward() * camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraFixture, RayPassesThroughTheWorldPointOfItsScreenPoint) {
  const Vector3 screen{100, 1700, 0};
  const Ray ray = camera->ScreenPointToRay(screen);
  // A point 30 deep under the same pixel. In perspective it lies on the line of the ray, so the
  // direction from the ray's origin to it must equal the ray's own.
  const Vector3 far = camera->ScreenToWorldPoint({screen.x, screen.y, 30});
  const Vector3 towards = glm::normalize(far - ray.origin);
  ExpectNear(towards, ray.direction, 1e-4f);
}

TEST_F(CameraFixture, ScreenRightAndUpAreTheCameraRightAndUp) {
  const Vector3 centre = camera->ScreenToWorldPoint({540, 960, 10});
  const Vector3 right = camera->ScreenToWorldPoint({640, 960, 10});
  const Vector3 up = camera->ScreenToWorldPoint({540, 1060, 10});
  // Both vectors have length 1, so a dot product of 1 means they point the same way, whatever
  // distance 100 pixels cover.
  EXPECT_NEAR(glm::dot(glm::normalize(right - centre), camera->transform().right()), 1, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(up - centre), camera->transform().up()), 1, 1e-4f);
}

// In perspective the lines through all pixels meet at the camera, so at depth 0 even an off-centre
// pixel gives its position.
TEST_F(CameraFixture, DepthZeroIsTheCameraPosition) {
  ExpectNear(camera->ScreenToWorldPoint({20, 300, 0}), camera->transform().position(), 1e-5f);
}

struct RoundTripCase {
  float x, y, depth;
};

// Takes the camera from the fixture and the point from the parameter, so each case gets a new
// engine and camera.
class ScreenRoundTrip : public CameraFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ScreenRoundTrip, ScreenToWorldToScreenWithinAPixel) {
  const RoundTripCase& c = GetParam();
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    const Vector3 world = camera->ScreenToWorldPoint({c.x, c.y, c.depth});
    const Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.x, 1) << (ortho ? "orthographic" : "perspective");
    EXPECT_NEAR(back.y, c.y, 1) << (ortho ? "orthographic" : "perspective");
    // The tolerance grows with depth, as float error does: 1 at depth 1000, but never below 0.001.
    EXPECT_NEAR(back.z, c.depth, 1e-3f * std::max(1.f, c.depth));
  }
}

// Besides the centre and corners, (-200, 2500) lies off the screen: the mapping must carry on past
// the edges without clamping.
INSTANTIATE_TEST_SUITE_P(Points, ScreenRoundTrip,
                         ::testing::Values(RoundTripCase{540, 960, 10}, RoundTripCase{0, 0, 0.3f},
                                           RoundTripCase{1080, 1920, 1000}, RoundTripCase{0, 1920, 5},
                                           RoundTripCase{1079, 1, 25.5f}, RoundTripCase{333, 1234, 14.2f},
                                           RoundTripCase{-200, 2500, 3}, RoundTripCase{900, 100, 400}));

TEST_F(CameraFixture, EdgesOfTheViewMatchTheFieldOfView) {
  // At the origin without rotation the camera's axes are the world's, so the expected points can
  // be written down directly.
  camera->transform().SetPosition(Vec3::zero);
  camera->transform().SetRotation(IdentityRotation());
  // Half of a 60 degree vertical field of view. At depth 10 the top edge is at about 5.77, and the
  // left edge at 5.77 * 1080 / 1920, about 3.25.
  const float halfHeight = 10 * std::tan(glm::radians(30.f));
  ExpectNear(camera->ScreenToWorldPoint({540, 1920, 10}), {0, halfHeight, 10}, 1e-4f);
  ExpectNear(camera->ScreenToWorldPoint({0, 960, 10}), {-halfHeight * 1080 / 1920, 0, 10}, 1e-4f);
  camera->orthographic = true;
  // The size is half the height of the view, so the bottom edge is at -4 and the right edge at 4 *
  // 0.5625 = 2.25, whatever the depth.
  camera->orthographicSize = 4;
  ExpectNear(camera->ScreenToWorldPoint({1080, 0, 2}), {4 * 1080.f / 1920, -4, 2}, 1e-4f);
}

// The renderer's path (projection * view) must put points where WorldToScreenPoint says.
TEST_F(CameraFixture, ClipSpaceAgreesWithScreenMapping) {
  Screen::SetResolution(540, 960);
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 2), Vector3(-4, 2, 6)}) {
      const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(world, 1);
      // Dividing by w gives coordinates from -1 to 1 across the view; (n + 1) / 2 times the size
      // in pixels turns them into screen positions.
      const Vector3 ndc = Vector3(clip) / clip.w;
      const Vector3 screen = camera->WorldToScreenPoint(world);
      EXPECT_NEAR((ndc.x + 1) / 2 * 540, screen.x, 1e-2f);
      EXPECT_NEAR((ndc.y + 1) / 2 * 960, screen.y, 1e-2f);
      EXPECT_GT(ndc.z, -1) << "in front of the near plane";
      EXPECT_LT(ndc.z, 1);
    }
  }
  const Vector3 nearCentre = camera->transform().position() + camera->transform().forward() * camera->nearClipPlane;
  // The loop above ends with the orthographic camera, so perspective has to be set again.
  camera->orthographic = false;
  const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(nearCentre, 1);
  EXPECT_NEAR(clip.z / clip.w, -1, 1e-4f) << "OpenGL depth: -1 at the near plane";
}

TEST(CameraMain, TaggedCameraWinsElseTheLastEnabled) {
  Engine engine;
  EXPECT_FALSE(Camera::main);
  Camera& first = NewObject("first")->AddComponent<Camera>();
  // The choice is made as soon as a camera is added; no frame is needed.
  EXPECT_EQ(Camera::main.get(), &first);
  GameObject* taggedObject = NewObject("tagged");
  taggedObject->tag = "MainCamera";
  Camera& tagged = taggedObject->AddComponent<Camera>();
  Camera& last = NewObject("last")->AddComponent<Camera>();
  // last was added later, but the tag counts for more.
  EXPECT_EQ(Camera::main.get(), &tagged);
  // Disabling also picks anew at once. Without a tagged camera the last enabled one wins.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main.get(), &last);
  Destroy(&last.gameObject());
  // Destroy takes effect with the frame, so the pick can only be checked after it.
  engine.Frame(0.016);
  EXPECT_EQ(Camera::main.get(), &first);
  // Now two enabled cameras carry the tag, and the earlier one must win although the other was
  // enabled more recently.
  first.gameObject().tag = "MainCamera";
  tagged.SetEnabled(true);
  engine.Frame(0.016);
  EXPECT_EQ(Camera::main.get(), &first) << "re-picked each frame: the earlier enabled tagged camera";
}

// A camera given a part of the screen keeps that part's proportions and maps its view into it, round trip included.
TEST_F(CameraFixture, ACameraWithARectMapsItsViewIntoThatRect) {
  Screen::SetResolution(540, 960);
  // The rect is x, y, width and height as parts of the screen: on 540 by 960 it starts at pixel
  // (135, 480) and covers 270 by 240.
  camera->rect = Vector4(0.25f, 0.5f, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(camera->aspect(), 270.f / 240.f);
  EXPECT_EQ(camera->pixelWidth(), 270);
  EXPECT_EQ(camera->pixelHeight(), 240);
  const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 7.f;
  // The middle of the rect: 135 + 270 / 2 = 270 and 480 + 240 / 2 = 600.
  ExpectNear(camera->WorldToScreenPoint(ahead), {270, 600, 7}, 1e-2f);
  const Vector3 corner = camera->ScreenToWorldPoint({135, 480, 7});
  ExpectNear(camera->WorldToViewportPoint(corner), {0, 0, 7}, 1e-4f);
}

// A camera drawn over the UI shows a model on a panel: it never becomes the main camera, tagged or last enabled.
TEST(CameraMain, ACameraDrawnOverTheUiIsNeverMain) {
  Engine engine;
  Camera& scene = NewObject("scene")->AddComponent<Camera>();
  GameObject* overObject = NewObject("over");
  overObject->tag = "MainCamera";
  Camera& over = overObject->AddComponent<Camera>();
  over.drawOverUi = true;
  // The flag is set after the camera was added, so the choice is made again before it is read.
  Camera::RefreshMain();
  EXPECT_EQ(Camera::main.get(), &scene);
  // Only the tagged camera over the UI is left enabled, and it must not step in.
  scene.SetEnabled(false);
  engine.Frame(0.016);
  EXPECT_FALSE(Camera::main) << "no scene camera left";
}

TEST(CameraMain, IsNullOnceTheEngineIsGone) {
  {
    Engine engine;
    NewObject("camera")->AddComponent<Camera>();
    ASSERT_TRUE(Camera::main);
  }
  EXPECT_FALSE(Camera::main);
}

}  // namespace
}  // namespace sky

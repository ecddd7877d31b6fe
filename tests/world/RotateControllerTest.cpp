/*
 * Turns a bare sphere with a RotateController and checks the angle it reads, the length and end of
 * each turn, and the panel that the last turn opens. A test makes the sequence, runs one frame to
 * start it, sets the sphere's angle if it needs a certain one, calls Rotation and then runs frames
 * until isRotate drops. A turn lowers the angle by the landmark's Rotation and uses up one of its
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "tests/persistence/StoreTestFixture.h"
#include "world/GameController.h"
#include "world/PanelInfo.h"
#include "world/RotateController.h"

namespace sky {
namespace {

// The building sequence on a bare sphere object, with the panels of a level scene and no board.
class RotateControllerTest : public testutil::StoreTest {
 protected:
  // The panel object starts hidden, so PanelShown turns true only once the sequence has opened it.
  // Each call replaces sphere_ and panelObject_, so SetAngle and PanelShown act on the latest
  // sequence.
  RotateController& MakeSequence(std::vector<RotationObject> landmarks) {
    sphere_ = engine().CreateObject("SpheraMap");
    panelObject_ = engine().CreateObject("PanelInfoBuild");
    panelObject_->SetActive(false);
    Make<PanelInfo>([this](PanelInfo& p) { p.PanelOpen = panelObject_; });
    return Make<RotateController>([&](RotateController& r) {
      r.SpheraMap = sphere_;
      r.RotationObjects = std::move(landmarks);
    });
  }
  static RotationObject Landmark(float rotation, int steps, float endRotation = 0) {
    RotationObject landmark;
    landmark.IdBuild = 1;
    landmark.Rotation = rotation;
    landmark.StepRotation = steps;
    landmark.EndRotation = endRotation;
    landmark.Info.NameKey = "Aurora";
    return landmark;
  }
  void SetAngle(float degrees) { sphere_->transform().SetEulerAngles({degrees, 0, 0}); }
  // Frames until the running turn ends, at most `limit`.
  int FramesOfTurn(RotateController& r, int limit = 600) {
    // The limit keeps a turn that never ends from hanging the test; the caller then gets the limit
    // back as the count, with isRotate still set.
    int frames = 0;
    while (r.isRotate && frames < limit) {
      RunFrames(1);
      ++frames;
    }
    return frames;
  }
  bool PanelShown() const { return panelObject_->activeSelf(); }

  GameObject* sphere_ = nullptr;
  GameObject* panelObject_ = nullptr;
};

TEST_F(RotateControllerTest, ReadsTheAngleAboutXInAFullCircle) {
  for (float degrees : {0.f, 10.f, 179.f, 200.f, 350.f}) {
    SCOPED_TRACE(degrees);
    const Quaternion q = Euler(degrees, 0, 0);
    // The last argument picks the axis: 2 reads X, while 1 reads Y and 3 reads Z below. The number
    // 7 names no axis and gives 0.
    EXPECT_NEAR(RotateController::ConvertQuant2Euler(q.x, q.y, q.z, q.w, 2), degrees, 1e-3);
  }
  const Quaternion y = Euler(0, 30, 0), z = Euler(0, 0, 30);
  EXPECT_NEAR(RotateController::ConvertQuant2Euler(y.x, y.y, y.z, y.w, 1), 30, 1e-3);
  EXPECT_NEAR(RotateController::ConvertQuant2Euler(z.x, z.y, z.z, z.w, 3), 30, 1e-3);
  EXPECT_EQ(RotateController::ConvertQuant2Euler(0.5f, 0.5f, 0.5f, 0.5f, 7), 0);
}

// Every turn takes about two seconds and ends where it aimed, across 0 degrees too, and from 20 by 20 (an angle in
// [0, 360) is never below a target of 0: that turn must still end).
TEST_F(RotateControllerTest, ATurnCoversItsStepInAboutTwoSecondsWhateverAnglesItCrosses) {
  struct Case {
    float start, step, end;
    bool across;
  };
  // 10 less 20 is -10, which is 350 on the circle, so that turn crosses 0 and sets isTranslate. 50
  // less 20 is 30, so that one does not.
  for (const Case& c : {Case{10, 20, 350, true}, Case{50, 20, 30, false}, Case{20, 20, 0, false},
                        Case{30, 5, 25, false}, Case{60, 40, 20, false}}) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.step);
    RotateController& r = MakeSequence({Landmark(c.step, 5)});
    RunFrames(1);
    SetAngle(c.start);
    r.Rotation(false);
    EXPECT_EQ(r.isTranslate, c.across);
    EXPECT_NEAR(FramesOfTurn(r), 120, 2) << "about two seconds at 60 frames a second";
    EXPECT_FALSE(r.isRotate);
    const float ended = r.SphereAngle();
    // The remainder measures the short way round: an end at 359.98 is 0.02 away from a target of
    // 0, not 359.98.
    EXPECT_NEAR(std::remainder(ended - c.end, 360.f), 0, 0.05f) << ended;
    EXPECT_EQ(r.currentStep, 4);
    Destroy(&r.gameObject());
    RunFrames(1);
  }
}

TEST_F(RotateControllerTest, AStepOfZeroOrLessEndsAtOnce) {
  for (float step : {0.f, -15.f}) {
    SCOPED_TRACE(step);
    RotateController& r = MakeSequence({Landmark(step, 5)});
    RunFrames(1);
    SetAngle(40);
    r.Rotation(false);
    EXPECT_FALSE(r.isRotate);
    // The turn has already ended inside the call; these frames show that nothing moves the sphere
    // later either.
    RunFrames(3);
    EXPECT_NEAR(r.SphereAngle(), 40, 1e-3) << "the sphere has not moved";
    Destroy(&r.gameObject());
    RunFrames(1);
  }
}

TEST_F(RotateControllerTest, TheLastFloorsTurnOpensTheEndPanelAtTheEndAngleAndNotBefore) {
  RotateController& r = MakeSequence({Landmark(20, 3, 123)});
  RunFrames(1);
  for (int floor = 1; floor <= 3; ++floor) {
    SCOPED_TRACE(floor);
    r.Rotation(false);
    FramesOfTurn(r);
    EXPECT_EQ(PanelShown(), floor == 3);
  }
  // Three turns of 20 degrees from 0 would stop at 300, so 123 shows that the end angle is set
  // outright and not reached by turning.
  EXPECT_NEAR(r.SphereAngle(), 123, 1e-3);
  EXPECT_TRUE(GameController::IsDisableTap);
  // The switch is static and outlives the fixture, so it is put back for the tests that run after
  // this one in the same process.
  GameController::IsDisableTap = false;
}

}  // namespace
}  // namespace sky

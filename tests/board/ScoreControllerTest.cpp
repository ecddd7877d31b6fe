/*
 * Checks that ScoreController::Instance follows the holder created last and turns empty once that
 * holder is destroyed, although an earlier one still exists in the same engine.
 */
#include "board/ScoreController.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace sky {
namespace {

ScoreController& MakeScore(Engine& engine, const char* leaderboard) {
  engine.BeginCreation();
  auto& score = engine.CreateObject("ScoreController")->AddComponent<ScoreController>();
  // Set before EndCreation, so the holder has its id when creation ends.
  score.idLeaderBoard = leaderboard;
  engine.EndCreation();
  return score;
}

TEST(ScoreController, LatestCreatedHolderIsTheInstanceUntilItGoes) {
  Engine engine;
  MakeScore(engine, "CgkI_first");
  ScoreController& scene = MakeScore(engine, "CgkI_scene");
  ASSERT_TRUE(ScoreController::Instance);
  EXPECT_EQ(ScoreController::Instance.get(), &scene);
  EXPECT_EQ(ScoreController::Instance->idLeaderBoard, "CgkI_scene");
  Destroy(&scene.gameObject());
  // The destroyed holder is looked for only after a frame has run.
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(ScoreController::Instance) << "a holder of a scene that is gone is never reached";
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace sky {
namespace {

constexpr int kSceneWidth = 540, kSceneHeight = 960;
constexpr int kMostDrawCalls = 8;

// The whole game headless at the window's default size in a data folder of its own, brought to a scene by scenario
// commands and drawn by the GL renderer.
class SceneDrawsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyloft-scene-draws-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Debug::SetEchoToStderr(false);
    AppOptions options;
    options.dataDir = folder_;
    options.language = "English";
    options.seed = 1;
    app_ = std::make_unique<GameApp>(options);
    headless_ = std::make_unique<HeadlessRunner>(app_->engine(), HeadlessOptions{kSceneWidth, kSceneHeight});
    runner_ = std::make_unique<ScenarioRunner>(*app_, *headless_, out_, err_);
    renderer_ = OffscreenRenderer::Create();
    ASSERT_NE(renderer_, nullptr) << "no GL ES 3.0 context (run under xvfb-run)";
  }
  void TearDown() override {
    renderer_.reset();
    runner_.reset();
    headless_.reset();
    app_.reset();
    Files::SetPersistentDataPath("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  void Run(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_->Run(in), 0) << err_.str();
  }
  // The draw calls of a frame of the scene as it stands.
  int DrawCalls() {
    renderer_->Draw(app_->engine(), kSceneWidth, kSceneHeight);
    EXPECT_EQ(renderer_->stats().glErrors, 0u);
    EXPECT_GT(renderer_->stats().meshInstances, 0);
    return renderer_->stats().drawCalls;
  }

  std::unique_ptr<OffscreenRenderer> renderer_;
  std::string folder_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<HeadlessRunner> headless_;
  std::ostringstream out_, err_;
  std::unique_ptr<ScenarioRunner> runner_;
};

// The menu with every landmark of the first country built on its globe.
TEST_F(SceneDrawsTest, TheMenuIsDrawnInAFewCalls) {
  std::string script = "set bool isTutorial true\n";
  for (int build = 1; build <= 9; ++build) script += "set bool OpenBuildID_" + std::to_string(build) + "LevelID_1 true\n";
  Run(script + "start Main\nframes 3\ntap DailyRewardClaim\nwait 2\ntap DailyRewardPrizeOk\nwait 2\n"
               "tap DailyRewardClose\nwait 2\n");
  EXPECT_LE(DrawCalls(), kMostDrawCalls);
}

// A full line, cubes beside it and a figure held over free cells: its ghosts show.
TEST_F(SceneDrawsTest, TheRatingGameWithAFigureHeldIsDrawnInAFewCalls) {
  std::string script = "set bool isTutorial true\nstart RatingGame\nframes 3\n";
  for (int column = 0; column < 9; ++column) script += "autoplant " + std::to_string(column) + " 0 2\n";
  Run(script + "autoplant 2 2 3\nautoplant 5 3 1\nwait 2\nhold 0 4 5\nframes 2\n");
  EXPECT_LE(DrawCalls(), kMostDrawCalls);
}

// A level with a floor completed under the tower and the next one begun on the sphere.
TEST_F(SceneDrawsTest, TheLevelWithAFloorDoneIsDrawnInAFewCalls) {
  std::string script =
      "set bool isTutorial true\nstart\nset bool OpenBuildID_1LevelID_1 true\nset bool OpenBuildID_2LevelID_1 true\n"
      "load Russia\nframes 2\n";
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row)
      script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + " " +
                std::to_string(1 + (column * 9 + row) % 5) + "\n";
  Run(script + "wait 1.5\nautoplant 0 0 1\nautoplant 1 0 2\nautoplant 5 5 1\nwait 3\n");
  EXPECT_LE(DrawCalls(), kMostDrawCalls);
}

}  // namespace
}  // namespace sky

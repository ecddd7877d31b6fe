#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "board/InputController.h"
#include "platform/calendar/CalendarRules.h"
#include "platform/core/Device.h"
#include "platform/files/Files.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PreferenceStore.h"

namespace sky::testutil {

// A fresh run of the game in its own data folder, with an English device, driven in-process through the scenario
// language on the same headless runner as the game's --headless mode.
class InProcessGameTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("skyloft-scenario-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.dataDir = folder_.string();
    options_.language = "English";
    // A launch without --seed draws its seed anew; the scenes' tests keep one fixed seed so that every run repeats.
    options_.seed = kFixedSeed;
    savedAssets_ = Files::streamingAssetsPath();
    InputController::SelectedFigured = nullptr;  // a figure held when an earlier game ended is not this game's
  }
  void TearDown() override {
    InputController::SelectedFigured = nullptr;
    Files::SetStreamingAssetsPath(savedAssets_);  // a test with its own assets folder must not leave it to the next
    Files::SetPersistentDataPath("");
    std::filesystem::remove_all(folder_);
  }

  int Run(const std::string& script) {
    return RunWith([&script](ScenarioRunner& runner) {
      std::istringstream in(script);
      return runner.Run(in);
    });
  }
  // Runs `body` against a fresh game and its scenario runner (to read a file, or look at the game afterwards).
  template <class Body>
  int RunWith(Body body) {
    GameApp app(options_);
    if (todaysPrizeClaimed_) CalendarEntries::WriteClaim(PreferenceStore::Default(), 1, Device::Now());
    if (testScenes_) testScenes_();
    HeadlessRunner headless(app.engine(), {options_.width, options_.height});
    ScenarioRunner runner(app, headless, out_, err_);
    return body(runner);
  }
  // Every dump printed so far, one JSON object each.
  std::vector<nlohmann::json> Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
  }

  static constexpr unsigned long long kFixedSeed = 0x5eed5eedULL;

  std::filesystem::path folder_;
  AppOptions options_;
  std::function<void()> testScenes_;
  // The daily calendar greets every first run in the menu; tests of other things start with today's prize taken.
  bool todaysPrizeClaimed_ = true;  // registers the test's own scenes in each run's engine
  std::ostringstream out_, err_;
  std::string savedAssets_;
};

}  // namespace sky::testutil

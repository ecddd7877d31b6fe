/*
 * Shows that settings reached through static calls belong to the engine that is running and do not
 * leak into the next one. The first test changes one setting per row under one engine and looks at
 * it again under another. The second watches a shared pointer's count to see that scene builders
 * are released with their engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

// One piece of world state: changed under one engine, then looked at under the next.
struct WorldStateCase {
  const char* name;
  std::function<void()> change;
  // Asked twice: it must be false right after the change and true under the next engine, so a
  // change without effect cannot pass.
  std::function<bool()> isAsNew;
};

TEST(EngineState, AFreshEngineIsAFreshWorld) {
  // 80 years of 365 days after 1970 is late in 2049, which is ahead of the real clock that a new
  // engine should go back to.
  const auto farFuture = Device::Clock::time_point{} + std::chrono::hours(24 * 365 * 80);
  const WorldStateCase cases[] = {
      {"scene registry", [] { SceneManager::Register("Somewhere", [](Scene&) {}); },
       [] { return !SceneManager::IsRegistered("Somewhere"); }},
      {"screen", [] { Screen::SetResolution(10, 20); }, [] { return Screen::width() == 1080 && Screen::height() == 1920; }},
      {"render settings", [] { RenderSettings::Current().fog = true; }, [] { return !RenderSettings::Current().fog; }},
      {"keep awake", [] { Device::KeepAwake(true); }, [] { return !Device::keepAwake(); }},
      {"device clock", [&] { Device::SetNow(farFuture); }, [&] { return Device::Now() < farFuture; }},
  };
  for (const WorldStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block ends this engine before the next one is made, so the two never exist together.
      Engine first;
      c.change();
      EXPECT_FALSE(c.isAsNew()) << "the change shows under its own engine";
    }
    Engine next;
    EXPECT_TRUE(c.isAsNew());
  }
}

TEST(EngineState, SceneBuildersGoWithTheirEngineAndWhatTheyCaptured) {
  auto captured = std::make_shared<int>(0);
  {
    Engine engine;
    SceneManager::Register("Capturing", [captured](Scene&) { ++*captured; });
    engine.LoadScene("Capturing");
    engine.FinishPendingLoad();
    EXPECT_EQ(*captured, 1);
    // One owner is the local variable and the other is the copy inside the registered builder.
    EXPECT_EQ(captured.use_count(), 2);
  }
  EXPECT_EQ(captured.use_count(), 1) << "nothing keeps the builder once its engine is gone";
}

}  // namespace
}  // namespace sky

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdk/RewardedVideoStandIn.h"
#include "platform/ui/UiQuery.h"
#include "services/RewardedAdsManager.h"
#include "services/Interstitial.h"

namespace sky::test {

// A headless engine with the real ads stand-in; the engine brings a fresh facade and events, the log starts empty.
class RewardedVideoTest : public ::testing::Test {
 protected:
  RewardedVideoTest() : video(ads::RewardedVideoStandIn::Of(engine)) {
    Debug::sink().Clear();
  }

  // A manager on its own object; it starts (and asks for its first video) in the next frame.
  RewardedAdsManager& MakeManager(const std::string& objectName = "AdmobManager") {
    RewardedAdsManager* made = nullptr;
    Instantiate([&] {
      GameObject* holder = NewObject(objectName);
      made = &holder->AddComponent<RewardedAdsManager>();
      made->reward_ID = "ca-app-pub-3940256099942544/5224354917";
      return holder;
    });
    return *made;
  }
  RewardedAdsManager& MakeLoadedManager() {
    RewardedAdsManager& manager = MakeManager();
    WaitForLoad();
    return manager;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  void WaitForLoad() { RunSeconds(ads::RewardedVideoStandIn::kLoadSeconds + 0.2); }

  // The shown video plays to its end; its reward and close are delivered.
  void WatchToTheEnd() {
    ASSERT_TRUE(video.isShowing());
    RunFrames(1);
    video.FinishCountdownNow();
    RunFrames(3);
  }
  // The user closes the shown video with its button, through the input path.
  void CloseEarly() {
    RunFrames(1);
    auto button = FindShownWidget(engine, "AdCloseButton");
    ASSERT_TRUE(button);
    Input::QueuePointer(PointerEvent::Type::Press, button->screenCenter);
    RunFrames(1);
    Input::QueuePointer(PointerEvent::Type::Release, button->screenCenter);
    RunFrames(3);
    ASSERT_FALSE(video.isShowing());
  }

  int CountLog(const std::string& line) const {
    int count = 0;
    for (const LogEntry& entry : Debug::sink().entries()) count += entry.text == line;
    return count;
  }

  Engine engine;
  ads::RewardedVideoStandIn& video;
};

}  // namespace sky::test

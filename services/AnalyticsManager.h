#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace sky {

// Reports play to analytics: a login when it is created, the start of every scene loaded while it lives, the app's
// pauses, resumes and quit, and the few game events of the static calls (which need no manager).
class AnalyticsManager : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void BuildLevel(int BuildID);
  static void LoadLevel(const std::string& LevelName);
  static void RateGame(const std::string& info);

 private:
  Event<std::string>* sceneLoaded_ = nullptr;  // the engine's, heard from creation until destruction
  Event<std::string>::Id sceneLoadedListener_ = 0;
};

}  // namespace sky

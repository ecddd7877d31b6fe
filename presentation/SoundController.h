#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// One call per game sound effect, played through the scene's sound manager.
class SoundController : public Component {
 public:
  static inline Ref<SoundController> Instance;

  void Awake() override { Instance = this; }
  void PlayDropCube() { Play("DropCube"); }
  void PlayFullLine() { Play("FullLine"); }
  void PlayBuildFloor() { Play("BuildFloor"); }
  void PlayTap() { Play("Tap"); }

 private:
  static void Play(const std::string& effect);
};

}  // namespace sky

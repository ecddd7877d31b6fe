#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Owns the two mute switches: reads them from the store at creation (storing "off" when absent), applies them to
// the sound manager, and flips and stores them on demand.
class SettingsManager : public Component {
 public:
  static inline Ref<SettingsManager> Instance;

  bool muteMusic = false;
  bool muteSound = false;

  void Awake() override;

  void MuteSound();
  void MuteMusic();
};

}  // namespace sky

#include "world/PanelInfo.h"

#include "platform/core/Time.h"

namespace sky {

void PanelInfo::Awake() { Instance = this; }

void PanelInfo::Update() {
  if (isStartTimer) startTimer += Time::smoothDeltaTime;
}

void PanelInfo::ClearTimer() { startTimer = 0; }

}  // namespace sky

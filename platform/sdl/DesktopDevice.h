#pragma once

namespace sky {

// The desktop's side of the device facts: links open in the system's browser or mail program
// (xdg-open, started directly with the link as its only argument, never through a shell).
void InstallDesktopUrlOpener();

// Follows Device::keepAwake(): the screen saver stays off while the game asks to keep the screen awake.
class ScreenSaverGuard {
 public:
  void Update();

 private:
  int applied_ = -1;  // -1: not applied yet, else the keep-awake state last applied
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LoopSettings.h"

namespace sky {

// Options of the playable desktop build (the command line fills them).
struct DesktopOptions {
  int width = kDefaultScreenWidth;  // window size in screen points; screenshots are this many pixels
  int height = kDefaultScreenHeight;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Skyloft";
  int iconSize = 0;                    // the window's icon: iconSize by iconSize RGBA pixels, rows top to bottom
  std::vector<std::uint8_t> iconPixels;  // (none when empty)
  std::string screenshotPath;  // when set: render screenshotFrames frames offscreen, write the PNG, exit
  int screenshotFrames = 1;
  int frames = 0;              // more than 0: quit after this many frames
  std::string scene;           // loaded (SceneManager) before the first frame when set
  std::function<void()> onStart;  // runs once the window and GL context are up, before the first frame
  bool reportStartupTime = false;  // logs the seconds from process start to the first presented frame
};

// Opens the window, runs the current engine's frames until quit, returns the process exit code
// (0, or 1 when the window, the GL context or the screenshot cannot be made).
int RunDesktop(const DesktopOptions& options);

}  // namespace sky

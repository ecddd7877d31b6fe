#pragma once
#include <string>

namespace sky {

// Options of the playable desktop build.
struct DesktopOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string screenshotPath;  // when set: render screenshotFrames frames, write the PNG, exit
  int screenshotFrames = 1;
};

// Opens the window, runs the current engine's frames until quit, returns the process exit code.
int RunDesktop(const DesktopOptions& options);

}  // namespace sky

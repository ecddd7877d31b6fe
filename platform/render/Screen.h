#pragma once

namespace sky {

// Size of the current engine's drawing surface in pixels. The backend sets it when the window opens or changes
// size; the headless runner sets the window's size. Until then it is the portrait reference size 1080 x 1920.
struct Screen {
  static int width();
  static int height();
  static void SetResolution(int widthPixels, int heightPixels);  // sizes below 1 become 1
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace sky

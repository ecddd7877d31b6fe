#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace sky {

struct GlWindowOptions {
  std::string title = "Skyloft";
  int width = 540;  // window size in screen points
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;  // for screenshots and tests
  bool vsync = true;
  int iconSize = 0;  // the icon the window manager shows for the window: iconSize by iconSize RGBA, rows top to bottom
  std::vector<std::uint8_t> iconPixels;
};

// An SDL window with an OpenGL ES 3.0 context made current on it. High-DPI aware: the drawable (pixel)
// size may exceed the window's point size.
class GlWindow {
 public:
  // Null (and one logged error naming the cause) when SDL, the window or the context cannot be made.
  static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace sky

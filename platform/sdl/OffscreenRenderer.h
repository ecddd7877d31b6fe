#pragma once
#include <memory>

#include "platform/gl/RenderStats.h"
#include "platform/gl/RgbaImage.h"

namespace sky {

class Engine;
class GlWindow;
class Renderer;
namespace gl {
class Framebuffer;
}

// Renders an engine's scene without a visible window (a hidden window's GL context and an offscreen
// target), for tests, screenshots and benchmarks.
class OffscreenRenderer {
 public:
  // Null (and a logged reason) when no GL ES 3.0 context can be made (no display).
  static std::unique_ptr<OffscreenRenderer> Create();
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Sets Screen to width x height and draws the scene as it is now (no engine frame is run).
  RgbaImage Render(const Engine& engine, int width, int height);
  // The same, without reading the pixels back (for timing the drawing itself); glFinish waits for the GPU.
  void Draw(const Engine& engine, int width, int height);
  const RenderStats& stats() const;

 private:
  OffscreenRenderer() = default;
  void PrepareTarget(int width, int height);
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<gl::Framebuffer> target_;
};

}  // namespace sky

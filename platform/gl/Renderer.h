#pragma once
#include <memory>

#include "platform/gl/RenderStats.h"

namespace sky {

class Camera;
class Engine;

// Draws an engine's scene with OpenGL ES 3.0 into the bound framebuffer: the background (sky gradient or
// clear colour), the mesh renderers seen by Camera::main (lit, instanced, transparent ones back to front),
// particle billboards, then the UI canvases on top, then the cameras that draw over the UI. Needs a current GL context for its whole life.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Whether every shader compiled (else the log says which did not).
  bool ready() const;
  // Draws one frame of `width` x `height` pixels (the viewport; Screen should have the same size).
  void Render(const Engine& engine, int width, int height);
  const RenderStats& stats() const { return stats_; }

 private:
  void DrawOverUi(const Engine& engine, const Camera& camera, int width, int height);

  struct Passes;
  std::unique_ptr<Passes> passes_;
  RenderStats stats_;
};

}  // namespace sky

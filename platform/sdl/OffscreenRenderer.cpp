/*
 * Draws engine scenes into a framebuffer of any requested size, using a small hidden window only
 * for its GL context. Create builds the window first and the renderer second, since the renderer
 * needs a current context. Draw and Render both go through PrepareTarget and differ in how they
 * end: one waits for the GPU, the other returns the pixels.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/GlWindow.h"

namespace sky {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create() {
  GlWindowOptions options;
  options.title = "Skyloft offscreen";
  // The window's size does not limit the image, as drawing goes to target_.
  options.width = 64;
  options.height = 64;
  options.hidden = true;
  options.vsync = false;
  auto window = GlWindow::Open(options);
  if (!window) return nullptr;
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->window_ = std::move(window);
  r->renderer_ = std::make_unique<Renderer>();
  if (!r->renderer_->ready()) {
    Debug::LogError("The offscreen renderer cannot start: its shaders do not build");
    return nullptr;
  }
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL objects go before their context (the window).
  target_.reset();
  renderer_.reset();
}

void OffscreenRenderer::PrepareTarget(int width, int height) {
  // The framebuffer is kept while the size stays the same: two 540 x 960 images share one, and a
  // following 64 x 64 image replaces it.
  if (!target_ || target_->width() != width || target_->height() != height)
    target_ = std::make_unique<gl::Framebuffer>(width, height);
  Screen::SetResolution(width, height);
  target_->Bind();
}

void OffscreenRenderer::Draw(const Engine& engine, int width, int height) {
  PrepareTarget(width, height);
  renderer_->Render(engine, width, height);
  // GL calls may return before the GPU has done the work; without this wait a timer would measure
  // little more than the submission.
  glFinish();
}

RgbaImage OffscreenRenderer::Render(const Engine& engine, int width, int height) {
  PrepareTarget(width, height);
  renderer_->Render(engine, width, height);
  return target_->Read();
}

const RenderStats& OffscreenRenderer::stats() const { return renderer_->stats(); }

}  // namespace sky

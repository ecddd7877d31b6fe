/*
 * Runs a frame as a fixed sequence: the background is cleared, the meshes and particles of
 * Camera::main are drawn, then the UI, then the cameras flagged drawOverUi. The passes share one
 * atlas, one texture cache and stats_, so a texture packed for a mesh can be used again by a
 * widget. Expired resources are dropped after the drawing, and the counters are closed last.
 */
#include "platform/gl/Renderer.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/gl/GlCheck.h"
#include "platform/gl/GpuTextureCache.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/ParticlePass.h"
#include "platform/gl/SkyPass.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/gl/UiPass.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace sky {

// Members are destroyed in reverse order, so the atlas and the cache outlive the UI pass, which
// keeps pointers to both.
struct Renderer::Passes {
  gl::GpuTextureCache textures;
  gl::TextureAtlas atlas;
  gl::SkyPass sky;
  gl::MeshPass meshes;
  gl::ParticlePass particles;
  gl::UiPass ui;
  int frame = 0;
};

namespace {

// The product applies the view matrix first, then the projection. The size is that of the area
// drawn into, which for a camera over the UI is its rect and not the whole frame.
gl::FrameView ViewOf(const Camera& camera, int width, int height) {
  gl::FrameView view;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  const Transform& t = camera.transform();
  view.cameraPosition = t.position();
  view.cameraForward = glm::normalize(t.forward());
  view.cameraRight = glm::normalize(t.right());
  view.cameraUp = glm::normalize(t.up());
  view.cullingMask = camera.cullingMask;
  view.width = width;
  view.height = height;
  return view;
}

}  // namespace

Renderer::Renderer() : passes_(std::make_unique<Passes>()) { gl::CheckErrors("renderer set-up"); }

Renderer::~Renderer() = default;

bool Renderer::ready() const {
  return passes_->sky.ready() && passes_->meshes.ready() && passes_->particles.ready() && passes_->ui.ready();
}

// A camera drawn over the UI: its meshes within its rect, on a cleared depth, so they stand in front of the widgets.
void Renderer::DrawOverUi(const Engine& engine, const Camera& camera, int width, int height) {
  // The rect holds fractions of the frame: at width 1920, x = 0.25 and z = 0.5 give a left edge of
  // 480 and a width of 960.
  const int x = static_cast<int>(std::lround(camera.rect.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(camera.rect.z * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(camera.rect.w * static_cast<float>(height)));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box, so this keeps the depth clear inside
  // the rect.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  passes_->meshes.Draw(engine, ViewOf(camera, w, h), passes_->atlas, passes_->textures, stats_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
}

void Renderer::Render(const Engine& engine, int width, int height) {
  const std::uint64_t errorsBefore = gl::ErrorCount();
  stats_ = {};
  glViewport(0, 0, width, height);
  // A scissor box left on would confine the clears below.
  glDisable(GL_SCISSOR_TEST);
  const Camera* camera = Camera::main.get();
  const RenderSettings& settings = RenderSettings::Current();
  const bool skyCamera = !camera || camera->clearFlags == CameraClearFlags::Skybox;
  const bool gradient = skyCamera && settings.skyMode == SkyMode::Gradient;
  auto drawGradient = [&] { passes_->sky.DrawGradient(settings.skyTop, settings.skyBottom, stats_); };
  if (gradient) {
    passes_->sky.ClearDepth();  // every pixel gets the gradient or a surface
  } else if (skyCamera) {
    passes_->sky.Clear(settings.skyTop);
  } else if (camera->clearFlags == CameraClearFlags::SolidColor) {
    passes_->sky.Clear(camera->backgroundColor);
  } else if (camera->clearFlags == CameraClearFlags::Depth) {
    // The colour already in the framebuffer stays; glClear writes depth just while the depth mask
    // is on.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (camera) {
    const gl::FrameView view = ViewOf(*camera, width, height);
    // The gradient goes in as a callback because it has to follow the opaque surfaces; an empty
    // function means there is none.
    passes_->meshes.Draw(engine, view, passes_->atlas, passes_->textures, stats_,
                         gradient ? std::function<void()>(drawGradient) : std::function<void()>());
    passes_->particles.Draw(engine, view, stats_);
  } else if (gradient) {
    drawGradient();
  }
  passes_->ui.Draw(engine, width, height, passes_->atlas, passes_->textures, stats_);
  for (const Camera* overUi : Camera::allCameras())
    if (overUi->drawOverUi) DrawOverUi(engine, *overUi, width, height);
  // Meshes and textures whose owners are gone are freed now and then, not every frame.
  if (++passes_->frame % 120 == 0) {
    // The counter rises before the test, so the first sweep comes on frame 120.
    passes_->meshes.meshes().DropExpired();
    passes_->textures.DropExpired();
    passes_->atlas.DropExpired();
  }
  stats_.atlasPages = passes_->atlas.pageCount();
  gl::CheckErrors("end of frame");
  // ErrorCount is a running total, so the difference belongs to this frame.
  stats_.glErrors = gl::ErrorCount() - errorsBefore;
}

}  // namespace sky

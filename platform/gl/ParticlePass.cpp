/*
 * Gathers the visible particles on the CPU, sorts them by distance along the view direction and
 * draws them as instanced squares that the vertex shader turns towards the camera. Draw fills
 * sorted_ with depth and billboard pairs, copies the billboards to data_ in order and uploads that
 * to one buffer. The vertex array set up in the constructor keeps pointing at this buffer even
 * when its storage is replaced.
 */
#include "platform/gl/ParticlePass.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/gl/GlCheck.h"
#include "platform/render/ParticleSystem.h"

namespace sky::gl {
namespace {

// Corners run from -0.5 to 0.5, so the size in w is the full side of the square, in world units.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
void main() {
  // Corners of a triangle strip: (-,-), (+,-), (-,+), (+,+).
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  vec3 world = aCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * aCentreSize.w;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

ParticlePass::ParticlePass() {
  shader_.Build("particles", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Each Billboard is eight floats, 32 bytes: centre and size at offset 0, colour at offset 16.
  // The attribute layout here must follow the struct's field order.
  constexpr auto stride = static_cast<GLsizei>(sizeof(Billboard));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 advances the attribute once per instance, so the four corners share one
  // Billboard.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void ParticlePass::Draw(const Engine& engine, const FrameView& view, RenderStats& stats) {
  sorted_.clear();
  for (const ParticleSystem* system : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!system->isActiveAndEnabled() || !view.cullingMask.Contains(system->gameObject().layer)) continue;
    for (const Particle& p : system->particles()) {
      if (p.color.a <= 0 || p.size <= 0) continue;
      // Depth is measured along the view direction, not as straight distance, and is negative
      // behind the camera.
      const float depth = glm::dot(p.position - view.cameraPosition, view.cameraForward);
      sorted_.push_back({depth, {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b,
                                 p.color.a}});
    }
  }
  if (sorted_.empty() || !shader_.valid()) return;
  // Farthest first, as blending needs. The stable sort keeps particles of equal depth in the order
  // they were gathered.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  data_.clear();
  for (const auto& [depth, billboard] : sorted_) data_.push_back(billboard);

  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (data_.size() > capacity_) {
    // Doubling leaves room for growth, so the storage is not replaced each time a few particles
    // are added: 300 particles reserve 600 slots, 10 reserve 256.
    capacity_ = std::max<std::size_t>(data_.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Billboard)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data_.size() * sizeof(Billboard)), data_.data());

  shader_.Use();
  shader_.Set("uViewProjection", view.viewProjection);
  shader_.Set("uRight", view.cameraRight);
  shader_.Set("uUp", view.cameraUp);
  glEnable(GL_DEPTH_TEST);
  // Particles are still tested against the depth of what is already drawn, but write none, so they
  // cannot cut holes in each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data_.size()));
  glBindVertexArray(0);
  // A depth clear obeys this mask, so it is switched back on for later drawing.
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.particles += static_cast<int>(data_.size());
  SKY_GL_CHECK("particles");
}

}  // namespace sky::gl

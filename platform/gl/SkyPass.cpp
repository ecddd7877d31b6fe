/*
 * Clears the frame and paints the two-colour gradient behind what is already drawn, relying on the
 * depth buffer to find the uncovered pixels.
 */
#include "platform/gl/SkyPass.h"

#include "platform/gl/GlCheck.h"
#include "platform/gl/MeshShaders.h"

namespace sky::gl {

SkyPass::SkyPass() {
  shader_.Build("sky", kSkyVertexShader, kSkyFragmentShader);
  glGenVertexArrays(1, &emptyVao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &emptyVao_); }

void SkyPass::Clear(Color color) {
  // The depth mask applies to glClear too: with writes off, old depth would survive.
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SkyPass::ClearDepth() {
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void SkyPass::DrawGradient(Color top, Color bottom, RenderStats& stats) {
  if (!shader_.valid()) return;
  // The triangle lies on the far plane: it passes the depth test only where the depth is still cleared.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1, the same as the far plane, so GL_LESS would reject the triangle
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  shader_.Use();
  shader_.Set("uTop", top);
  shader_.Set("uBottom", bottom);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  SKY_GL_CHECK("sky gradient");
}

}  // namespace sky::gl

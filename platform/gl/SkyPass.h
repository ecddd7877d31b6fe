#pragma once
#include <GLES3/gl3.h>

#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"

namespace sky::gl {

// The background: clears colour and depth as the camera asks and, for a sky camera with a gradient
// sky, paints the RenderSettings gradient wherever nothing has been drawn yet (where the depth is still cleared), so
// it is drawn after the opaque surfaces and shades only the pixels it shows.
class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void Clear(Color color);
  // Depth alone: for a frame the gradient covers wholly.
  void ClearDepth();
  bool ready() const { return shader_.valid(); }
  void DrawGradient(Color top, Color bottom, RenderStats& stats);

 private:
  ShaderProgram shader_;
  GLuint emptyVao_ = 0;
};

}  // namespace sky::gl

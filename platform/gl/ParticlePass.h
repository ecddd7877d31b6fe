#pragma once
#include <GLES3/gl3.h>

#include <vector>

#include "platform/gl/FrameView.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"

namespace sky {
class Engine;
}

namespace sky::gl {

// Every live particle of every active ParticleSystem as a camera-facing square, alpha-blended back to
// front in one instanced draw.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  void Draw(const Engine& engine, const FrameView& view, RenderStats& stats);
  bool ready() const { return shader_.valid(); }

 private:
  struct Billboard {
    float x, y, z, size;
    float r, g, b, a;
  };
  ShaderProgram shader_;
  GLuint vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::pair<float, Billboard>> sorted_;
  std::vector<Billboard> data_;
};

}  // namespace sky::gl

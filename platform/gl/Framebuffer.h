#pragma once
#include <GLES3/gl3.h>

#include "platform/gl/RgbaImage.h"

namespace sky::gl {

// An offscreen colour + depth target for screenshots and tests.
class Framebuffer {
 public:
  Framebuffer(int width, int height);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Bind() const;
  static void BindDefault();
  // The pixels of this target, rows top to bottom.
  RgbaImage Read() const;
  // Copies this target into the rectangle (x, y, width, height) of `into` (the window's own framebuffer when null),
  // after painting the rest of `into` black: the bars beside a letterboxed picture.
  void BlitInto(const Framebuffer* into, int intoWidth, int intoHeight, int x, int y, int width, int height) const;

 private:
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_, height_;
  bool complete_ = false;
};

// Reads the bound framebuffer's pixels, rows top to bottom.
RgbaImage ReadBoundPixels(int width, int height);

}  // namespace sky::gl

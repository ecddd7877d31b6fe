/*
 * Owns a framebuffer with colour and depth-stencil renderbuffers, so its GL context must be
 * current when the object is made and destroyed. A frame drawn after Bind leaves either as a copy
 * into another framebuffer or as pixels in memory. The framebuffer bound before a call is not
 * restored.
 */
#include "platform/gl/Framebuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace sky::gl {

// A size below 1 is raised to 1, so width() and height() can differ from the arguments.
Framebuffer::Framebuffer(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) Debug::LogError("The offscreen framebuffer of " + std::to_string(width_) + "x" + std::to_string(height_) +
                                  " pixels is not complete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Framebuffer::~Framebuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

void Framebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void Framebuffer::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void Framebuffer::BlitInto(const Framebuffer* into, int intoWidth, int intoHeight, int x, int y, int width,
                           int height) const {
  const GLuint target = into ? into->framebuffer_ : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // A scissor box would limit both the clear and the blit, leaving old pixels in the bars.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, intoWidth, intoHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The blit needed separate read and draw bindings; this joins them again, so later drawing and
  // reading both use the destination.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

RgbaImage Framebuffer::Read() const {
  Bind();
  return ReadBoundPixels(width_, height_);
}

RgbaImage ReadBoundPixels(int width, int height) {
  RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // A row of four-byte pixels is always a multiple of 4, so GL adds no padding and the buffer size
  // fits exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows run bottom to top; pictures run top to bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps each row with its mirror: at height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &image.pixels[y * row];
    std::uint8_t* b = &image.pixels[(height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace sky::gl

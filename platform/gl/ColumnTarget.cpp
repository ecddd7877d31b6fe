/*
 * Begin picks the framebuffer for a frame and remembers the window, which must live until End
 * copies a letterboxed column into it.
 */
#include "platform/gl/ColumnTarget.h"

namespace sky::gl {

PixelRect ColumnTarget::Begin(const Framebuffer* window, int windowWidth, int windowHeight) {
  window_ = window;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  placed_ = GameColumn(windowWidth, windowHeight);
  letterboxed_ = placed_.width < windowWidth;
  if (!letterboxed_) {
    if (window) window->Bind();
    else Framebuffer::BindDefault();
    return placed_;
  }
  // The offscreen target is kept from frame to frame and made anew only when the column's size
  // differs.
  if (!column_ || column_->width() != placed_.width || column_->height() != placed_.height)
    column_ = std::make_unique<Framebuffer>(placed_.width, placed_.height);
  column_->Bind();
  return placed_;
}

void ColumnTarget::End() {
  if (!letterboxed_ || !column_) return;
  column_->BlitInto(window_, windowWidth_, windowHeight_, placed_.x, placed_.y, placed_.width, placed_.height);
}

}  // namespace sky::gl

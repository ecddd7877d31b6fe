#pragma once
#include <memory>

#include "platform/gl/Framebuffer.h"
#include "platform/render/GameColumn.h"

namespace sky::gl {

// Where a frame of the portrait game is drawn: straight into a window no wider than 9:16, else into an offscreen
// target of its 9:16 column, copied into the middle of the window between black bars.
class ColumnTarget {
 public:
  // Binds the framebuffer the game draws into for a window (`window`, or the real one when null) of this size, and
  // returns the column: its size is the game's screen, its place where the frame lands in the window.
  PixelRect Begin(const Framebuffer* window, int windowWidth, int windowHeight);
  // Puts the frame into the window.
  void End();

 private:
  std::unique_ptr<Framebuffer> column_;
  const Framebuffer* window_ = nullptr;
  int windowWidth_ = 0, windowHeight_ = 0;
  PixelRect placed_;
  bool letterboxed_ = false;
};

}  // namespace sky::gl

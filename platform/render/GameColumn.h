#pragma once

namespace sky {

// A rectangle of window pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The portrait game lays itself out for phones: a window wider than 9:16 (a landscape window, a fullscreen monitor)
// shows it in a centred 9:16 column between bars, as the browser page does; a window as tall or taller than 9:16
// gives the game all of itself.
inline constexpr int kColumnWidthRatio = 9, kColumnHeightRatio = 16;
PixelRect GameColumn(int windowWidth, int windowHeight);

}  // namespace sky

/*
 * Keeps the surface size in the current engine's state, so that reads and changes go to the engine
 * that is current.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace sky {
namespace {

struct ScreenSize {
  int width = 1080;
  int height = 1920;
};

ScreenSize& Size() { return Engine::Current().State<ScreenSize>(); }

}  // namespace

int Screen::width() { return Size().width; }

int Screen::height() { return Size().height; }

void Screen::SetResolution(int widthPixels, int heightPixels) {
  // At least 1, so aspect() cannot divide by zero.
  Size().width = std::max(1, widthPixels);
  Size().height = std::max(1, heightPixels);
}

}  // namespace sky

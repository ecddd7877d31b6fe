#include "platform/render/Screen.h"

#include <algorithm>

namespace sky {

int Screen::width = 1080;
int Screen::height = 1920;

void Screen::SetResolution(int widthPixels, int heightPixels) {
  width = std::max(1, widthPixels);
  height = std::max(1, heightPixels);
}

}  // namespace sky

#include "platform/sdl/DesktopBackend.h"

#include "platform/core/Log.h"

namespace sky {

int RunDesktop(const DesktopOptions&) {
  Debug::LogError("The desktop window is not built yet");
  return 1;
}

}  // namespace sky

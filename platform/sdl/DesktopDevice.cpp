#include "platform/sdl/DesktopDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/core/Device.h"
#include "platform/core/Log.h"

extern char** environ;

namespace sky {

void InstallDesktopUrlOpener() {
  Device::SetUrlOpener([](const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
      Debug::LogWarning("Could not open " + url + ": " + std::strerror(error));
      return;
    }
    // xdg-open ends once the link is handed over; a waiting thread collects it so it leaves no zombie.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  });
}

void ScreenSaverGuard::Update() {
  const int wanted = Device::keepAwake() ? 1 : 0;
  if (wanted == applied_) return;
  applied_ = wanted;
  wanted ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace sky

#pragma once
#include <optional>

namespace sky {

class Engine;

// The desktop build's ads client is the stand-in: its loads fail when the command line says so (--ads fail),
// else when the build's ads settings say so.
void ConfigureDesktopAds(Engine& engine, std::optional<bool> loadsFailFromCommandLine);

}  // namespace sky
